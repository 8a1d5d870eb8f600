// Records, patterns and switch expressions.
(int, String) describe(int code) => (code, 'code $code');

({double lat, double lng}) origin() => (lat: 0.0, lng: 0.0);

String classify(Object? value) {
  return switch (value) {
    null => 'nothing',
    int n when n < 0 => 'negative',
    int _ || double _ => 'number',
    String(:final length) when length > 10 => 'long text',
    [int first, ...var rest] => 'list starting with $first and ${rest.length} more',
    {'kind': String kind} => 'map of $kind',
    (int a, int b) => 'pair ${a + b}',
    _ => 'other',
  };
}

void destructure(Map<String, int> scores) {
  final (code, label) = describe(3);
  var (:lat, :lng) = origin();
  for (final MapEntry(:key, :value) in scores.entries) {
    print('$key=$value $code $label $lat $lng');
  }
  if (scores case {'alice': final int a} when a > 3) {
    print(a);
  }
  switch (label) {
    case 'a' || 'b':
      print('early');
    case final String s when s.isNotEmpty:
      print(s);
    default:
      break;
  }
  final [x, y, ...] = [1, 2, 3, 4];
  (x, y) = (y, x);
}
