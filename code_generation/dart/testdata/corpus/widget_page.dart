// A generated-style page widget.
import 'package:flutter/material.dart';
import 'package:provider/provider.dart';

import '/van_trel/van_trel_theme.dart';
import '/van_trel/van_trel_util.dart';
import 'home_page_model.dart';
export 'home_page_model.dart';

class HomePageWidget extends StatefulWidget {
  const HomePageWidget({super.key, this.title = 'Home', required this.onSaved});

  final String title;
  final Future Function(String value)? onSaved;

  static String routeName = 'HomePage';
  static String routePath = '/homePage';

  @override
  State<HomePageWidget> createState() => _HomePageWidgetState();
}

class _HomePageWidgetState extends State<HomePageWidget> with TickerProviderStateMixin {
  late HomePageModel _model;

  final scaffoldKey = GlobalKey<ScaffoldState>();

  @override
  void initState() {
    super.initState();
    _model = createModel(context, () => HomePageModel());
    WidgetsBinding.instance.addPostFrameCallback((_) async {
      await widget.onSaved?.call(_model.textController?.text ?? '');
      safeSetState(() {});
    });
  }

  @override
  void dispose() {
    _model.dispose();
    super.dispose();
  }

  @override
  Widget build(BuildContext context) {
    context.watch<AppState>();
    return GestureDetector(
      onTap: () => FocusScope.of(context).unfocus(),
      child: Scaffold(
        key: scaffoldKey,
        backgroundColor: VtTheme.of(context).primaryBackground,
        appBar: AppBar(
          title: Text(widget.title, style: VtTheme.of(context).headlineMedium.override(fontFamily: 'Inter', letterSpacing: 0.0)),
          actions: const [],
          centerTitle: false,
          elevation: 2.0,
        ),
        body: SafeArea(
          top: true,
          child: Column(
            mainAxisSize: MainAxisSize.max,
            children: [
              if (_model.isLoading) const CircularProgressIndicator(),
              for (final item in _model.items) Text(item),
              Padding(
                padding: const EdgeInsetsDirectional.fromSTEB(16.0, 8.0, 16.0, 0.0),
                child: TextFormField(controller: _model.textController, focusNode: _model.textFieldFocusNode, obscureText: false),
              ),
            ].divide(const SizedBox(height: 8.0)),
          ),
        ),
      ),
    );
  }
}
