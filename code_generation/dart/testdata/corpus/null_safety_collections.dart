// Null safety and collection literals with if, for and spreads.
class Settings {
  Settings({required this.name, this.count = 1, this.tags});

  final String name;
  final int count;
  final List<String>? tags;
  late final Map<String, Object?> cache = {};

  int get tagCount => tags?.length ?? 0;

  String describe() => tags!.isEmpty ? name : '$name (${tags!.join(', ')})';
}

List<Object> build(Settings? settings, bool compact, Set<int> extra) {
  final tags = settings?.tags ?? const <String>[];
  return [
    if (settings != null) settings.name else 'unnamed',
    if (compact) ...[1, 2] else ...{3, 4},
    for (var i = 0; i < tags.length; i++)
      if (tags[i].isNotEmpty) tags[i].toUpperCase(),
    for (final e in extra) e * 2,
    ...?settings?.tags,
    <String, int>{for (final t in tags) t: t.length, if (compact) 'compact': 1},
  ];
}

void assignments(Map<String, int?> counts) {
  counts['a'] ??= 0;
  counts['a'] = counts['a']! + 1;
  int? maybe;
  maybe ??= counts.values.whereType<int>().firstOrNull;
  final value = maybe?.abs().toString().length;
  print(value);
}
