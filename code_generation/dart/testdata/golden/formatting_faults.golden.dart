import 'package:crypto/crypto.dart';

Widget build(BuildContext context) {
  return Column(children: <Widget>[Text('a'), Text('b')]);
}

void check(Object value, bool when) {
  switch (value) {
    case const (1):
      break;
    case int n when (n > 2):
      break;
  }
  when(value);
  final digest = md5.convert(utf8.encode('text'));
  final items = [
    if (when) // only when asked
      1,
    if (when /* inline */) 2,
  ];
  final values = parent.read<int>(value);
  final someVariableName =
      someObject.someVeryLongPropertyName.anotherLongMethodName(1);
  final description =
      firstPartOfTheText + secondPartOfTheText + thirdPartOfTheText;
}

String get someLongGetterName =>
    someObjectWithLongName.someVeryLongPropertyName(1);

Widget boxed() => Box(alignment: .center, padding: const .all(8));

class Native {
  external int handle;
  abstract final int size;
}

Iterable<int> numbers() sync* {
  yield* others();
}
