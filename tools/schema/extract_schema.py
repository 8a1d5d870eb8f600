#!/usr/bin/env python3
"""Reads the schema tables of the design documents and writes the .proto files.

Usage: extract_schema.py <docs-dir> <out-dir>
The generated .proto files are committed; this tool is kept to regenerate them.
"""
import re
import sys
from collections import OrderedDict

SCALARS = {"string", "bool", "int32", "int64", "double", "bytes", "float", "uint32", "uint64",
           "sint32", "sint64", "fixed32", "fixed64"}
NUMERIC = SCALARS - {"string", "bytes"}


class Field:
    def __init__(self, tag, name, type_, label, notes, part):
        self.tag, self.name, self.type, self.label, self.notes, self.part = tag, name, type_, label, notes, part
        self.key_type = None      # maps
        self.oneof = None
        self.deprecated = False
        self.hide = False
        self.migration = 0
        self.is_enum = False


class Message:
    def __init__(self, name, part):
        self.name, self.part = name, part
        self.fields = []
        self.oneof_names = []     # in order of first member
        self.options = {}
        self.reserved = []

    def field(self, key):
        for f in self.fields:
            if f.name == key or f.tag == key:
                return f
        return None


class Enum:
    def __init__(self, name, part):
        self.name, self.part = name, part
        self.values = []          # (name, number)
        self.deprecated_values = set()
        self.frozen = False


def camel_to_snake(name):
    out = []
    for i, c in enumerate(name):
        if c.isupper() and i > 0:
            out.append("_")
        out.append(c.lower())
    return "".join(out)


def json_name(snake):
    out, up = [], False
    for c in snake:
        if c == "_":
            up = True
        else:
            out.append(c.upper() if up else c)
            up = False
    return "".join(out)


class Schema:
    def __init__(self):
        self.messages = OrderedDict()
        self.enums = OrderedDict()
        self.order = []           # ("m"|"e", name) in document order

    def add_message(self, name, part):
        if name in self.messages:
            return self.messages[name]
        m = Message(name, part)
        self.messages[name] = m
        self.order.append(("m", name))
        return m

    def add_enum(self, name, part):
        if name in self.enums:
            return self.enums[name]
        e = Enum(name, part)
        self.enums[name] = e
        self.order.append(("e", name))
        return e


TICK = re.compile(r"`([^`]+)`")


def parse_type(text):
    """Returns (label, type, key_type, packed) from a Type cell."""
    t = text.strip().replace("`", "")
    t = re.sub(r"\s*\(packed\)", "", t)
    t = re.sub(r"^message\s+", "", t)
    m = re.match(r"map\s*<\s*(\w+)\s*,\s*(?:enum\s+)?([\w.]+)\s*>", t)
    if m:
        return "map", m.group(2), m.group(1)
    m = re.match(r"repeated\s+(?:enum\s+)?(?:message\s+)?([\w.]+)", t)
    if m:
        return "repeated", m.group(1), None
    m = re.match(r"(?:enum\s+)?([\w.]+)", t)
    if m:
        return "optional", m.group(1), None
    return None, None, None


def split_row(line):
    cells = line.strip().strip("|").split("|")
    return [c.strip() for c in cells]


def expand_tag_ranges(text):
    tags = []
    for a, b in re.findall(r"(\d+)(?:\s+to\s+(\d+))?", text):
        a = int(a)
        tags.extend(range(a, int(b) + 1) if b else [a])
    return tags


def parse_doc(path, schema, parts, style):
    """style: 'dotted' (snake fields, dotted nested names) or 'camel' (camel fields)."""
    lines = open(path, encoding="utf-8").read().split("\n")
    part = None
    current = None           # name of the definition a table belongs to
    table = None             # "fields" | "enum"
    pending_prose = []
    in_part = False
    for i, line in enumerate(lines):
        h = re.match(r"^# Part (\d+\.\d+):", line)
        if h:
            part = h.group(1)
            in_part = part in parts
            current, table = None, None
            continue
        if line.startswith("# "):
            in_part = False
            continue
        if not in_part:
            continue

        if line.startswith("|"):
            cells = split_row(line)
            if table is None:
                head = [c.lower() for c in cells]
                if head[:2] == ["enum", "values in declaration order"]:
                    table = "enum-list"
                elif head[:2] == ["message", "meaning"]:
                    table = "empty-messages"
                elif head[:3] == ["message", "oneof", "case enum"]:
                    table = "oneof-list"
                elif current is None:
                    table = "other"
                elif head[:3] == ["tag", "field", "type"]:
                    table = "fields"
                elif head[:2] in (["value", "name"], ["number", "name"]):
                    table = "enum"
                elif head[:2] == ["value", "number"]:
                    table = "enum-by-name"
                else:
                    table = "other"
                continue
            if table == "enum-list" and cells[0].startswith("`"):
                e = schema.add_enum(TICK.findall(cells[0])[0], part)
                for vn, num in re.findall(r"`(\w+)`\s+(-?\d+)", cells[1]):
                    add_enum_value(e, vn, int(num))
                continue
            if table == "oneof-list" and cells[0].startswith("`"):
                owner = nested_name(TICK.findall(cells[0])[0])
                on = TICK.findall(cells[1])[0]
                for member in TICK.findall(cells[3]):
                    PENDING_PROSE.setdefault(owner, []).append((member, on))
                continue
            if table == "empty-messages" and cells[0].startswith("`"):
                schema.add_message(nested_name(TICK.findall(cells[0])[0]), part)
                continue
            if table == "fields" and re.match(r"^\d+$", cells[0]):
                add_field_row(schema, current, cells, part, style)
            elif table == "enum" and re.match(r"^-?\d+$", cells[0]):
                add_enum_value(schema.add_enum(current, part), cells[1].strip("` "), int(cells[0]))
            elif table == "enum-by-name" and re.match(r"^-?\d+$", cells[1]):
                add_enum_value(schema.add_enum(current, part), cells[0].strip("` "), int(cells[1]))
            continue
        table = None

        # Definition headers.
        m = re.match(r"^\*\*`([\w.]+)`\*\*\s*(\(enum\))?", line) if style == "dotted" else None
        if m:
            name = m.group(1)
            if m.group(2):
                e = schema.add_enum(name, part)
                vm = re.search(r"Values in declaration order[^:]*:(.*)", line)
                if vm:
                    for vn, num in re.findall(r"`([\w]+)`\s+(-?\d+)", vm.group(1)):
                        add_enum_value(e, vn, int(num))
                current = name
            else:
                msg = schema.add_message(name, part)
                if "Message option `is_typed_value`" in line:
                    msg.options["is_typed_value"] = "true"
                for on, tags in re.findall(r"`(\w+)`\s*\(tags?\s+([\d, and to]+)\)", line.split("Oneofs:", 1)[1] if "Oneofs:" in line else ""):
                    for t in expand_tag_ranges(tags):
                        msg_pending_oneof(msg, t, on)
                current = name
            continue
        if style == "camel":
            m = re.match(r"^((?:`[A-Z]\w*`,?\s*(?:and\s+)?)+):\s*no fields", line)
            if m:
                for n in TICK.findall(m.group(1)):
                    schema.add_message(nested_name(n), part)
                current = None
                continue
            m = re.match(r"^`([A-Z][\w.]*)`(?:\s*\(([^()]*)\))?\s*[:;]", line)
            if m:
                pn = re.search(r"proto name [\"`]([\w.]+)[\"`]", m.group(2) or "")
                name = pn.group(1) if pn else nested_name(m.group(1))
                current = name
                if re.search(r"has no fields", line):
                    schema.add_message(name, part)
                # Inline enum value lists: "`X`: 0 A, 1 B, 2 C."
                rest = line[m.end():]
                plain = re.sub(r"\((?!marked deprecated)[^()]*\)", "", rest.strip().rstrip("."))
                inline = re.findall(r"(?:^|,)\s*(-?\d+)\s+([A-Za-z_][\w]*)(\s*\(marked deprecated[^)]*\))?", plain)
                if inline and re.match(r"^\s*-?\d+\s+\w", rest):
                    e = schema.add_enum(name, part)
                    for num, vn, dep in inline:
                        add_enum_value(e, vn, int(num))
                        if dep:
                            e.deprecated_values.add(vn)
                    current = None
                continue
        if current is not None:
            prose_oneofs(schema, current, line)


PENDING_ONEOFS = {}


def add_enum_value(e, name, number):
    """An enum told in two places keeps the values of the first."""
    if e.frozen or any(n == name for n, _ in e.values):
        e.frozen = e.frozen or bool(e.values)
        return
    e.values.append((name, number))


def msg_pending_oneof(msg, tag, name):
    PENDING_ONEOFS.setdefault(msg.name, {})[tag] = name


def nested_name(name):
    """`VtAction_LegacyTrigger` names the nested type `VtAction.LegacyTrigger`."""
    return name.replace("_", ".") if "_" in name and not name.isupper() else name


def add_field_row(schema, current, cells, part, style):
    if len(cells) < 3:
        return
    tag = int(cells[0])
    fname = cells[1].strip("` ")
    label, type_, key_type = parse_type(cells[2])
    notes = cells[3] if len(cells) > 3 else ""
    if type_ is None:
        raise SystemExit(f"bad type in {current}: {cells}")
    pm = re.search(r'proto name "([\w]+)"', notes)
    if style == "camel":
        fname = pm.group(1) if pm else camel_to_snake(fname)
    msg = schema.add_message(current, part)
    if "(no fields)" in cells[2]:
        schema.add_message(nested_name(type_), part)
    f = Field(tag, fname, type_, label, notes, part)
    f.key_type = key_type
    om = re.match(r"^\s*[Oo]neof(?:\s+`(\w+)`)?\s*(?:[;.,(]|$)", notes)
    if om and "not a oneof member" not in notes:
        f.oneof = om.group(1) or ""
    if re.search(r"\bdeprecated\b", notes.split(";")[0]) and notes.lower().startswith("deprecated"):
        f.deprecated = True
    msg.fields.append(f)


def prose_oneofs(schema, current, line):
    msg = schema.messages.get(current)
    if msg is None:
        return
    for m in re.finditer(r"[Ff]ields? ((?:`\w+`(?:,\s*|\s+and\s+|,\s+and\s+)?)+) form (?:the|a|one) oneof(?: `(\w+)`)?", line):
        names = TICK.findall(m.group(1))
        for n in names:
            PENDING_PROSE.setdefault(current, []).append((n, m.group(2) or ""))
    for m in re.finditer(r"[Tt]he oneof of ((?:`\w+`(?:,\s*|\s+and\s+|,\s+and\s+)?)+) has no name", line):
        for n in TICK.findall(m.group(1)):
            PENDING_PROSE.setdefault(current, []).append((n, ""))
    for m in re.finditer(r"oneof `(\w+)`(?: \(|;) its case enum `\w+` has the members ((?:`\w+`(?:,\s*|\s+and\s+|,\s+and\s+)?)+)", line):
        for n in TICK.findall(m.group(2)):
            if n != "notSet":
                PENDING_PROSE.setdefault(current, []).append((n, m.group(1)))
    m = re.search(r"(?:[Aa]t most one of the \w+ fields of|[Aa]ll \w+ fields form) the oneof `(\w+)`", line)
    if m:
        PENDING_ALL[current] = m.group(1)
    m = re.search(r"[Tt]he fields with tags ([\d, and to]+) form the oneof `(\w+)`", line)
    if m:
        for t in expand_tag_ranges(m.group(1)):
            msg_pending_oneof(msg, t, m.group(2))


PENDING_PROSE = {}
PENDING_ALL = {}



def part_range(a, b):
    major = a.split(".")[0]
    return {f"{major}.{n}" for n in range(int(a.split(".")[1]), int(b.split(".")[1]) + 1)}


def resolve_oneofs(schema):
    for owner, tags in PENDING_ONEOFS.items():
        msg = schema.messages.get(owner)
        if msg is None:
            continue
        for tag, name in tags.items():
            f = msg.field(tag)
            if f is not None:
                f.oneof = name
    for owner, name in PENDING_ALL.items():
        for f in schema.messages[owner].fields:
            f.oneof = name
    for owner, members in PENDING_PROSE.items():
        msg = schema.messages.get(owner)
        if msg is None:
            continue
        for member, name in members:
            for cand in (member, camel_to_snake(member)):
                f = msg.field(cand)
                if f is not None:
                    f.oneof = name if name else (f.oneof or "")
                    break
    for msg in schema.messages.values():
        # Unnamed oneofs get a name that clashes with no field; several unnamed
        # groups in one message are told apart by the order of their members.
        names = {f.name for f in msg.fields}
        unnamed = [f for f in msg.fields if f.oneof == ""]
        if unnamed:
            base = next(n for n in ("value", "choice", "kind", "selection") if n not in names)
            for f in unnamed:
                f.oneof = base
        for f in msg.fields:
            if f.oneof is not None:
                if f.label != "optional":
                    f.oneof = None
                    continue
                f.oneof = camel_to_snake(f.oneof)
                if f.oneof not in msg.oneof_names:
                    msg.oneof_names.append(f.oneof)


def service_enums(path, schema, parts):
    """Least declarations of enums that a neighbouring Part only lists by values."""
    text = open(path, encoding="utf-8").read()
    for part in parts:
        start = text.index(f"# Part {part}:")
        end = text.index("\n# ", start + 1)
        for name, body in re.findall(r"^- `(\w+)`: enum: [^(]*\(([^)]*)\)", text[start:end], re.M):
            values = re.findall(r"`?([A-Za-z_]\w*)`? (\d+)(?:,|$)", body)
            if len(values) < 2 or " to " in body or "values;" in body:
                continue
            full = nested_name(name)
            if full in schema.enums or full in schema.messages:
                continue
            yield full, [(n, int(v)) for n, v in values]


def apply_options(docs, schema):
    text = open(f"{docs}/piece-03.md", encoding="utf-8").read()
    sec = text[text.index("# Part 5.104"):]
    sec = sec[:sec.index("\n# ", 10)]

    def line_after(marker):
        i = sec.index(marker)
        return sec[i:sec.index("\n", i)]

    def msg(name):
        m = schema.messages.get(nested_name(name)) or schema.messages.get(name)
        if m is None:
            raise SystemExit(f"option names unknown message {name}")
        return m

    for name, body in re.findall(r"`(\w+)` ((?:\d+\u2192\d+(?:, )?)+)", line_after("override_migration_tag` (477")):
        m = msg(name)
        for a, b in re.findall(r"(\d+)\u2192(\d+)", body):
            m.field(int(a)).migration = int(b)
    for name, body in re.findall(r"`(\w+)` ((?:\d+(?:, )?)+)", line_after("Fields with `deprecated` set")):
        m = msg(name)
        for t in re.findall(r"\d+", body):
            m.field(int(t)).deprecated = True
    for name, body in re.findall(r"`(\w+)`: ((?:`\w+` \(\d+\)(?:, )?)+)", line_after("Fields with `hide_from_user`")):
        m = msg(name)
        for t in re.findall(r"\((\d+)\)", body):
            m.field(int(t)).hide = True
    idt = sec[sec.index("Messages with `id_field_tag`"):]
    for name, tag in re.findall(r"^\| `(\w+)` \| (\d+) \|", idt[:idt.index("\n\n", idt.index("|"))], re.M):
        msg(name).options["id_field_tag"] = tag


def load(docs):
    vantrel = Schema()
    parse_doc(f"{docs}/piece-01.md", vantrel, part_range("1.101", "1.112") | part_range("2.101", "2.114"), "dotted")
    parse_doc(f"{docs}/piece-02.md", vantrel, part_range("3.101", "3.109") | part_range("4.101", "4.117"), "camel")
    for name, values in service_enums(f"{docs}/piece-02.md", vantrel, ["0.13"]):
        if name == "AiModelProvider":
            continue            # shared with the backend documents: lives in common.proto
        e = vantrel.add_enum(name, "0.13")
        e.values = values
    # Messages that Part tables name but no Part defines.
    for name in ("PartitionProjectFilesRequest", "PartitionProjectFilesResponse", "CodegenRequest",
                 "DependencyProtoMap", "CodegenResponse"):
        vantrel.add_message(name, "1.101")
    resolve_oneofs(vantrel)
    apply_options(docs, vantrel)
    common = Schema()
    PENDING_ONEOFS.clear()
    PENDING_PROSE.clear()
    PENDING_ALL.clear()
    parse_doc(f"{docs}/piece-05.md", common, part_range("8.120", "8.123"), "camel")
    provider = common.add_enum("AiModelProvider", "0.13")
    provider.values = [("AI_MODEL_PROVIDER_UNDEFINED", 0), ("GOOGLE", 1), ("OPENAI", 2), ("ANTHROPIC", 3)]
    resolve_oneofs(common)
    return vantrel, common


RESERVED = {"VtNodeKeyPath": [1, 2, 3, 4], "VtLottieAnimation": [11], "VtWebSettings": [4], "VtCustomCode": [10],
            "VtCustomWidget.RenderInfo": [2], "VtCustomAction.CompileInfo": [1], "VtSettings": [10, 27],
            "CodegenRequest": [2]}


class Emitter:
    def __init__(self, schema, package, externals):
        self.schema, self.package = schema, package
        self.externals = externals            # name -> fully qualified, for types of other files
        self.out = []

    def qualify(self, t, where):
        if t in SCALARS:
            return t
        for cand in (t, nested_name(t), t.replace("_", ".")):
            if cand in self.schema.messages or cand in self.schema.enums:
                return f".{self.package}.{cand}"
        if t in self.externals:
            return self.externals[t]
        raise SystemExit(f"unresolved type {t} in {where}")

    def is_enum(self, qualified):
        name = qualified.rsplit(".", 1)[-1]
        return any(q == qualified for q in self.enum_names)

    def emit(self, header):
        self.enum_names = {f".{self.package}.{e}" for e in self.schema.enums} | {
            v for k, v in self.externals.items() if k in ("AiModelProvider",) or v.endswith("Enum")}
        self.external_enums = {v for k, v in self.externals.items() if k in EXTERNAL_ENUMS}
        self.out.append(header)
        children = {}
        for kind, name in self.schema.order:
            parent = name.rsplit(".", 1)[0] if "." in name else None
            children.setdefault(parent, []).append((kind, name))
        for kind, name in children.get(None, []):
            self.emit_def(kind, name, children, 0)
        return "\n".join(self.out) + "\n"

    def emit_def(self, kind, name, children, depth):
        ind = "  " * depth
        simple = name.rsplit(".", 1)[-1]
        if kind == "e":
            e = self.schema.enums[name]
            self.out.append(f"{ind}enum {simple} {{")
            for vn, num in e.values:
                opt = " [deprecated = true]" if vn in e.deprecated_values or (simple == "VtWidgetPropertyType" and vn == "LEGACY_COLOR") else ""
                self.out.append(f"{ind}  {vn} = {num}{opt};")
            self.out.append(f"{ind}}}")
            return
        m = self.schema.messages[name]
        self.out.append(f"{ind}message {simple} {{")
        for opt, val in m.options.items():
            self.out.append(f"{ind}  option ({opt}) = {val};")
        for kind2, child in children.get(name, []):
            self.emit_def(kind2, child, children, depth + 1)
        for f in m.fields:
            if f.label == "map":
                key = self.qualify(f.key_type, m.name)
                val = self.qualify(f.type, m.name)
                self.out.append(f"{ind}  message {entry_name(f.name)} {{")
                self.out.append(f"{ind}    optional {key} key = 1;")
                self.out.append(f"{ind}    optional {val} value = 2;")
                self.out.append(f"{ind}  }}")
        if name in RESERVED:
            self.out.append(f"{ind}  reserved {', '.join(map(str, RESERVED[name]))};")
        emitted_oneofs = set()
        for f in m.fields:
            if f.oneof:
                if f.oneof in emitted_oneofs:
                    continue
                emitted_oneofs.add(f.oneof)
                self.out.append(f"{ind}  oneof {f.oneof} {{")
                for g in m.fields:
                    if g.oneof == f.oneof:
                        self.out.append(f"{ind}    {self.field_decl(m, g, oneof=True)}")
                self.out.append(f"{ind}  }}")
            else:
                self.out.append(f"{ind}  {self.field_decl(m, f)}")
        self.out.append(f"{ind}}}")

    def field_decl(self, m, f, oneof=False):
        t = self.qualify(f.type, m.name)
        opts = []
        if f.deprecated:
            opts.append("deprecated = true")
        if f.migration:
            opts.append(f"(override_migration_tag) = {f.migration}")
        if f.hide:
            opts.append("(hide_from_user) = true")
        if f.label == "map":
            # Ordered map: the wire form and entry name of a map, kept as a list.
            decl = f"repeated {entry_name(f.name)} {f.name} = {f.tag}"
        elif f.label == "repeated":
            decl = f"repeated {t} {f.name} = {f.tag}"
            if f.type in NUMERIC or t in self.enum_names or t in self.external_enums:
                opts.insert(0, "packed = true")
        else:
            decl = f"{t} {f.name} = {f.tag}" if oneof else f"optional {t} {f.name} = {f.tag}"
        if opts:
            decl += " [" + ", ".join(opts) + "]"
        return decl + ";"


EXTERNAL_ENUMS = {"AiModelProvider"}


def entry_name(field):
    return "".join(p[:1].upper() + p[1:] for p in field.split("_")) + "Entry"


VANTREL_HEADER = """// The project model. Generated from the schema tables by tools/schema/extract_schema.py.
syntax = "proto2";

package vantrel;

import "common.proto";
import "google/protobuf/descriptor.proto";
import "google/protobuf/timestamp.proto";

option optimize_for = SPEED;

extend google.protobuf.FieldOptions {
  optional int32 override_migration_tag = 50001;
  optional bool hide_from_user = 50002;
}

extend google.protobuf.MessageOptions {
  optional bool is_typed_value = 50003;
  optional int32 id_field_tag = 50004;
}
"""

COMMON_HEADER = """// Messages shared by the project model, backend documents and requests.
// Generated from the schema tables by tools/schema/extract_schema.py.
syntax = "proto2";

package common;

import "google/protobuf/timestamp.proto";

option optimize_for = SPEED;
"""


def main(docs, out_dir):
    vantrel, common = load(docs)
    common_ext = {"Timestamp": ".google.protobuf.Timestamp"}
    text = Emitter(common, "common", common_ext).emit(COMMON_HEADER)
    open(f"{out_dir}/common.proto", "w").write(text)
    ext = dict(common_ext)
    for n in list(common.messages) + list(common.enums):
        ext[n] = f".common.{n}"
    text = Emitter(vantrel, "vantrel", ext).emit(VANTREL_HEADER)
    open(f"{out_dir}/vantrel.proto", "w").write(text)


if __name__ == "__main__" and len(sys.argv) == 3:
    main(sys.argv[1], sys.argv[2])
