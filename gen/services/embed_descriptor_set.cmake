# Writes a C++ source holding the base64 text of a descriptor set.
# Usage: cmake -DINPUT=<set.b64> -DOUTPUT=<file.cpp> -P embed_descriptor_set.cmake
file(READ ${INPUT} text)
string(STRIP "${text}" text)
# Long texts are split into literals of 4000 characters (each a whole number
# of base64 groups), which every compiler accepts.
string(LENGTH "${text}" length)
set(body "")
set(offset 0)
while(offset LESS length)
  string(SUBSTRING "${text}" ${offset} 4000 chunk)
  string(APPEND body "    \"${chunk}\"\n")
  math(EXPR offset "${offset} + 4000")
endwhile()
file(WRITE ${OUTPUT}.tmp
"// Generated at build time from the compiled schema files. Do not edit.
#include \"gen/services/embedded_descriptor_set.h\"

namespace vt {

namespace {
constexpr char kDescriptorSet[] =
${body}    \"\";
}  // namespace

std::string_view embeddedDescriptorSetBase64() { return {kDescriptorSet, sizeof kDescriptorSet - 1}; }

}  // namespace vt
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
