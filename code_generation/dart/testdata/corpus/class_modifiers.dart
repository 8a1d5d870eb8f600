// Class modifiers, mixins and extension types.
library shapes;

import 'dart:math' as math;
import 'package:meta/meta.dart' show immutable;

sealed class Shape {
  const Shape();
  double get area;
}

final class Circle extends Shape {
  const Circle(this.radius);
  final double radius;

  @override
  double get area => math.pi * radius * radius;
}

base class Square extends Shape {
  Square(this.side);
  final double side;

  @override
  double get area => side * side;
}

abstract interface class Named {
  String get name;
}

mixin class Tagged {
  final List<String> tags = <String>[];
}

mixin Logging on Shape {
  void log(String message) => print('$runtimeType: $message');
}

abstract base class Animal with Tagged implements Named {
  static int count = 0;
  late final String id;
  Animal() {
    count++;
  }
}

extension type const Meters(double value) implements double {
  Meters operator +(Meters other) => Meters(value + other.value);
}

extension ShapeArea on Iterable<Shape> {
  double get totalArea => fold(0, (sum, s) => sum + s.area);
}

enum Planet implements Comparable<Planet> {
  mercury(mass: 3.3e23),
  earth(mass: 5.97e24);

  const Planet({required this.mass});
  final double mass;

  @override
  int compareTo(Planet other) => mass.compareTo(other.mass);
}

typedef Mapper<T> = T Function(T value, {int times});

@immutable
class Pair<A extends Object, B> {
  const Pair(this.first, this.second);
  final A first;
  final B? second;
}
