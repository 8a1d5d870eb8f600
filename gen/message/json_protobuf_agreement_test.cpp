// Protobuf's own JSON printer and the named reader agree: for random messages
// without maps, MessageToJsonString's text reads back equal.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include <random>

#include "gen/message/equality.h"
#include "gen/message/json_named.h"
#include "gen/message/map_field.h"
#include "gen/schema.h"

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

class RandomFiller {
 public:
  explicit RandomFiller(uint32_t seed) : random_(seed) {}

  void fill(Message& m, int depth) {
    const auto* d = m.GetDescriptor();
    const Reflection* r = m.GetReflection();
    if (d->full_name() == "google.protobuf.Timestamp") {
      // Years 1 to 9999, as RFC 3339 allows.
      r->SetInt64(&m, d->FindFieldByNumber(1), pick<int64_t>(-62135596800, 253402300799));
      r->SetInt32(&m, d->FindFieldByNumber(2), pick<int32_t>(0, 999999999));
      return;
    }
    for (int i = 0; i < d->field_count(); ++i) {
      const FieldDescriptor* f = d->field(i);
      if (vt::isMapField(f) || !chance(0.4)) continue;
      if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && depth >= kMaxDepth) continue;
      const int count = f->is_repeated() ? pick<int>(1, 3) : 1;
      for (int n = 0; n < count; ++n) value(m, r, f, depth);
    }
  }

 private:
  static constexpr int kMaxDepth = 4;

  template <typename T>
  T pick(T low, T high) {
    return std::uniform_int_distribution<T>(low, high)(random_);
  }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

  std::string text() {
    static const char* pieces[] = {"a", "Z", " ", "\"", "\\", "\n", "\t", "\x01", "é", "€", "𝄞", "/", "<", "\x7f"};
    std::string out;
    for (int n = pick<int>(0, 6); n > 0; --n) out += pieces[pick<size_t>(0, std::size(pieces) - 1)];
    return out;
  }

  double real() {
    switch (pick<int>(0, 3)) {
      case 0:
        return pick<int>(-1000, 1000);
      case 1:
        return std::uniform_real_distribution<double>(-1e6, 1e6)(random_);
      case 2:
        return std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random_), pick<int>(-1000, 1000));
      default:
        return chance(0.5) ? -0.0 : std::numeric_limits<double>::infinity();
    }
  }

  void value(Message& m, const Reflection* r, const FieldDescriptor* f, int depth) {
    const bool rep = f->is_repeated();
    switch (f->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32: {
        int32_t v = static_cast<int32_t>(random_());
        rep ? r->AddInt32(&m, f, v) : r->SetInt32(&m, f, v);
        break;
      }
      case FieldDescriptor::CPPTYPE_INT64: {
        int64_t v = static_cast<int64_t>(random_() | (static_cast<uint64_t>(random_()) << 32));
        rep ? r->AddInt64(&m, f, v) : r->SetInt64(&m, f, v);
        break;
      }
      case FieldDescriptor::CPPTYPE_UINT32: {
        uint32_t v = random_();
        rep ? r->AddUInt32(&m, f, v) : r->SetUInt32(&m, f, v);
        break;
      }
      case FieldDescriptor::CPPTYPE_UINT64: {
        uint64_t v = random_() | (static_cast<uint64_t>(random_()) << 32);
        rep ? r->AddUInt64(&m, f, v) : r->SetUInt64(&m, f, v);
        break;
      }
      case FieldDescriptor::CPPTYPE_DOUBLE: {
        double v = real();
        rep ? r->AddDouble(&m, f, v) : r->SetDouble(&m, f, v);
        break;
      }
      case FieldDescriptor::CPPTYPE_FLOAT: {
        float v = static_cast<float>(std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random_), pick<int>(-140, 127)));
        rep ? r->AddFloat(&m, f, v) : r->SetFloat(&m, f, v);
        break;
      }
      case FieldDescriptor::CPPTYPE_BOOL: {
        bool v = chance(0.5);
        rep ? r->AddBool(&m, f, v) : r->SetBool(&m, f, v);
        break;
      }
      case FieldDescriptor::CPPTYPE_ENUM: {
        const auto* type = f->enum_type();
        int v = type->value(pick<int>(0, type->value_count() - 1))->number();
        rep ? r->AddEnumValue(&m, f, v) : r->SetEnumValue(&m, f, v);
        break;
      }
      case FieldDescriptor::CPPTYPE_STRING: {
        std::string v = text();
        if (f->type() == FieldDescriptor::TYPE_BYTES) v += std::string(pick<size_t>(0, 4), static_cast<char>(random_()));
        rep ? r->AddString(&m, f, v) : r->SetString(&m, f, v);
        break;
      }
      case FieldDescriptor::CPPTYPE_MESSAGE:
        fill(rep ? *r->AddMessage(&m, f) : *r->MutableMessage(&m, f), depth + 1);
        break;
    }
  }

  std::mt19937 random_;
};

TEST(NamedJsonAgreement, ProtobufJsonOfRandomMessagesReadsBackEqual) {
  // Message types of the project file, the documents and the updates (their maps left empty).
  std::vector<const google::protobuf::Descriptor*> types;
  for (const char* file : {"vantrel.proto", "firestore.proto", "project_update.proto"}) {
    const auto* fd = google::protobuf::DescriptorPool::generated_pool()->FindFileByName(file);
    ASSERT_NE(fd, nullptr) << file;
    for (int i = 0; i < fd->message_type_count(); ++i) types.push_back(fd->message_type(i));
  }
  auto* factory = google::protobuf::MessageFactory::generated_factory();
  constexpr int kMessages = 3000;
  for (int seed = 0; seed < kMessages; ++seed) {
    RandomFiller filler(static_cast<uint32_t>(seed));
    const auto* type = types[static_cast<size_t>(seed) % types.size()];
    std::unique_ptr<Message> message(factory->GetPrototype(type)->New());
    filler.fill(*message, 0);
    std::string json;
    ASSERT_TRUE(google::protobuf::util::MessageToJsonString(*message, &json).ok()) << type->full_name();
    std::unique_ptr<Message> back(message->New());
    vt::Status status = vt::fromNamedJson(json, *back);
    ASSERT_TRUE(status.ok()) << type->full_name() << " seed " << seed << ": " << status.error().message << "\n" << json;
    ASSERT_TRUE(vt::messagesEqual(*back, *message)) << type->full_name() << " seed " << seed << "\n" << json;
  }
}

}  // namespace
