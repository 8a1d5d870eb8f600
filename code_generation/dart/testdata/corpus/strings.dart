// String forms: nested interpolation, raw and triple-quoted strings.
String greet(String name, Map<String, int> ages) {
  final nested = 'Hello ${name.isEmpty ? 'stranger' : '${name[0].toUpperCase()}${name.substring(1)}'}!';
  final mapped = 'Age: ${ages['${name}x'] ?? {'default': 0}['default']}';
  final raw = r'C:\path\$notInterpolated{}';
  final rawTriple = r'''raw ${not} "interpolated"''';
  const multi = '''
Line one with 'quotes' and "double quotes"
Line two with $name and ${name.length}
''';
  final doubleQuoted = "It's ${"nested ${"deep"}"} here";
  final adjacent = 'first part '
      "second part "
      '''third part''';
  final escapes = 'tab\tnewline\n unicode \u{1F600} dollar \$ quote \'';
  return [nested, mapped, raw, rawTriple, multi, doubleQuoted, adjacent, escapes].join();
}

/// Documentation with `code` and [references].
String symbolsAndHex() {
  const hex = 0xFF00FF;
  const exp = 1.5e-3;
  final sym = #greet;
  return '$hex $exp $sym';
}
