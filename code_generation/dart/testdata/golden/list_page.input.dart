// Generated list page.
import 'package:flutter/material.dart';
import 'package:provider/provider.dart';
import '/backend/schema/structs/index.dart';
import '/van_trel/van_trel_theme.dart';

class ListPageWidget extends StatefulWidget {
  const ListPageWidget({super.key, required this.items, this.onSelect});

  final List<ItemStruct> items;
  final Future Function(ItemStruct item)? onSelect;

  static String routeName = 'ListPage';

  @override
  State<ListPageWidget> createState() => _ListPageWidgetState();
}

class _ListPageWidgetState extends State<ListPageWidget> {
  final scaffoldKey = GlobalKey<ScaffoldState>();


  @override
  Widget build(BuildContext context) {
    // Rebuilds when the app state changes.
    context.watch<AppState>();
    return Scaffold(key: scaffoldKey, body: Builder(builder: (context) {
      final items = widget.items.where((e) => e.name != null && e.name!.isNotEmpty).toList();
      if (items.isEmpty) { return const Center(child: Text('No items')); }
      return ListView.builder(padding: EdgeInsets.zero, shrinkWrap: true, itemCount: items.length, itemBuilder: (context, index) {
        final item = items[index];
        return InkWell(onTap: () async { await widget.onSelect?.call(item); }, child: ListTile(title: Text(item.name ?? ''), subtitle: Text('Price: ${formatNumber(item.price, formatType: FormatType.decimal)}'), trailing: item.isFavorite ? const Icon(Icons.star) : null));
      });
    }));
  }
}
