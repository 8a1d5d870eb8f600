// Operator spacing, kept as written.
void f() {
  var a = b - -c;
  var d = x-- - y;
  var e = a < -b;
  while (i-- > 0) {}
  var g = <T>(T v) => v;
  var h = a ?? -1;
  var i2 = a is T?;
  var j = c ? -1 : 1;
  var k = [...a, ...?b];
  var l = x![0];
  var m = f<int>();
  var n = a?.b!.c;
  var o = #foo.bar;
  var p = a & ~b;
  var q = a! & b;
  var r = -a.b;
  var s = !(a && b);
  var t = a ~/ -b;
  var u = 1e-5 - -2;
  var v = a?[0];
  var w = 0x1F >> 2 >>> 1;
  int? z = null;
  List<List<int>>? deep;
  Map<String, List<Map<int, String>>> nested = {};
}
