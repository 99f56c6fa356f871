# cmake -DINPUT=file -DOUTPUT=source.cpp -DFUNCTION=name -P embed_file.cmake
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# 0x.. per byte, 24 bytes to a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x..," 24 row)
string(REGEX REPLACE "(${row})" "\\1\n" bytes "${bytes}")
get_filename_component(name ${INPUT} NAME)
file(WRITE ${OUTPUT}.tmp
"// Generated from ${name} at build time; do not edit.
#include \"assets/logo.h\"

namespace tv::assets {
namespace {
const std::uint8_t kBytes[${size}] = {
${bytes}
};
}  // namespace

Picture ${FUNCTION}() { return Picture{kBytes}; }

}  // namespace tv::assets
")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
