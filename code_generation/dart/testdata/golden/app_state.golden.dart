import 'package:flutter/material.dart';
import 'package:shared_preferences/shared_preferences.dart';

class AppState extends ChangeNotifier {
  static AppState _instance = AppState._internal();
  factory AppState() {
    return _instance;
  }

  AppState._internal();
  static void reset() {
    _instance = AppState._internal();
  }

  Future initializePersistedState() async {
    prefs = await SharedPreferences.getInstance();
    _safeInit(() {
      _counter = prefs.getInt('ff_counter') ?? _counter;
    });
    _safeInit(() {
      _names = prefs.getStringList('ff_names') ?? _names;
    });
  }

  late SharedPreferences prefs;

  int _counter = 0;
  int get counter => _counter;
  set counter(int value) {
    _counter = value;
    prefs.setInt('ff_counter', value);
  }

  List<String> _names = [];
  List<String> get names => _names;
  void addToNames(String value) {
    names.add(value);
    prefs.setStringList('ff_names', _names);
  }

  void updateNamesAtIndex(int index, String Function(String) updateFn) {
    names[index] = updateFn(_names[index]);
    prefs.setStringList('ff_names', _names);
  }
}

void _safeInit(Function() initializeField) {
  try {
    initializeField();
  } catch (_) {}
}
