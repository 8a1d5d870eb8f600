// Async code, generators, control flow, cascades and operators.
import 'dart:async';

Future<String> fetchGreeting(BuildContext context, int count, List<String>? tags) async {
  await Future<void>.delayed(Duration.zero);
  return 'hi' * count;
}

Stream<int> countTo(int n) async* {
  for (var i = 1; i <= n; i++) {
    yield i;
  }
  yield* Stream.fromIterable([n + 1]);
}

Iterable<int> evens(int limit) sync* {
  var i = 0;
  while (i < limit) {
    if (i.isEven) yield i;
    i += 1;
  }
}

int compute(int a, [int b = 2, int? c]) {
  var result = a << 2 | b >> 1 & ~a ^ 3;
  result = result >>> 1;
  result %= 7;
  result ~/= 2;
  do {
    result--;
  } while (result > 10);
  for (final x in [1, 2]) {
    for (final y in [3, 4]) {
      if (x * y > 6) break;
      if (y == 3) continue;
    }
  }
  try {
    throw StateError('x');
  } on StateError catch (e, stack) {
    print('$e $stack');
  } catch (e) {
    rethrow;
  } finally {
    result = -result;
  }
  assert(result != 0, 'non zero');
  final buffer = StringBuffer()
    ..write('a')
    ..write('b');
  final check = buffer is StringSink && buffer is! Comparable;
  final casted = (buffer as Object).hashCode;
  final fn = (int v) {
    return v + 1;
  };
  return fn(casted) + (check ? 1 : 0) + (c ?? 0);
}

class _Handler<T> {
  _Handler(this.callback);
  final void Function(T) callback;
  void call(T value) => callback(value);
  operator ==(Object other) => other is _Handler<T> && other.callback == callback;
  @override
  int get hashCode => callback.hashCode;
}
