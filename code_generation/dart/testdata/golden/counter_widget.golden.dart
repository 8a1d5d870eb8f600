import 'package:flutter/material.dart';
import '/van_trel/van_trel_theme.dart';
import '/van_trel/van_trel_util.dart';
export 'counter_model.dart';

class CounterWidget extends StatefulWidget {
  const CounterWidget({
    super.key,
    this.initial = 0,
  });
  final int initial;
  @override
  State<CounterWidget> createState() => _CounterWidgetState();
}

class _CounterWidgetState extends State<CounterWidget> {
  int count = 0;
  @override
  void initState() {
    super.initState();
    count = widget.initial;
  }

  @override
  Widget build(BuildContext context) {
    return Row(
      mainAxisSize: MainAxisSize.max,
      children: [
        IconButton(
          icon: Icon(Icons.remove,
              color: VtTheme.of(context).secondaryText, size: 24.0),
          onPressed: () async {
            setState(() => count--);
          },
        ),
        Text(
          count.toString(),
          style: VtTheme.of(context).bodyMedium,
        ),
        IconButton(icon: const Icon(Icons.add), onPressed: () async {
          setState(() => count++);
        }),
      ],
    );
  }
}
