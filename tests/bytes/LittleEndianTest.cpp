// The reader of stored records at the edges of its bytes: each read that reaches past them, or
// an offset that is not aligned, is an OffsetError naming the byte that held the offset, and a
// read just inside passes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "bytes/LittleEndian.h"
#include "bytes/OffsetError.h"

using namespace platform::bytes;
using ::testing::HasSubstr;

namespace {

// 16 bytes: at 0 the offset 8, at 4 the count or length 2, at 8 the UTF-16LE "hi", then zeros.
std::vector<std::byte> Bytes() {
    std::vector<std::byte> bytes(16);
    bytes[0] = std::byte{8};
    bytes[4] = std::byte{2};
    bytes[8] = std::byte{'h'};
    bytes[10] = std::byte{'i'};
    return bytes;
}

struct ReadCase {
    const char* name;
    std::function<void(const TByteReader&)> read;
    size_t at;           // the byte the error names; npos when the read passes
    const char* reason;  // part of it
};

class ReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReaderTest, RefusesWhatReachesPastItsBytesAndNoMore) {
    const std::vector<std::byte> bytes = Bytes();
    const TByteReader in(bytes, "test data", 100);
    const ReadCase& c = GetParam();
    if (c.at == std::string::npos) {
        EXPECT_NO_THROW(c.read(in));
        return;
    }
    try {
        c.read(in);
        FAIL() << "read past the bytes";
    } catch (const OffsetError& e) {
        EXPECT_EQ(e.Offset(), 100 + c.at) << e.what();  // counted from where the bytes lie
        EXPECT_THAT(e.what(), HasSubstr(c.reason));
    }
}

const ReadCase kReadCases[] = {
    {"LastNumber", [](const auto& in) { in.U32(12); }, std::string::npos, ""},
    {"NumberCutOff", [](const auto& in) { in.U32(13); }, 13, "ends inside a number"},
    {"NumberPastTheEnd", [](const auto& in) { in.U32(16); }, 16, "ends inside a number"},
    {"WholeRecord", [](const auto& in) { in.Record(8, 8); }, std::string::npos, ""},
    {"RecordCutOff", [](const auto& in) { in.Record(12, 8); }, 12, "ends inside a number"},
    {"RegionToTheEnd", [](const auto& in) { in.Region(0, 2, 4, 4, "items"); }, std::string::npos,
     ""},
    {"RegionOneItemPast", [](const auto& in) { in.Region(0, 3, 4, 4, "items"); }, 0,
     "items at 8 (3 of 4 bytes) reaches past the 16 bytes"},
    {"RegionMisaligned", [](const auto& in) { in.Region(0, 1, 4, 16, "items"); }, 0,
     "is not aligned to 16"},
    {"Text", [](const auto& in) { EXPECT_EQ(in.TextInPlace(0, "a text"), u"hi"); },
     std::string::npos, ""},
    {"TextLongerThanTheBytes", [](const auto& in) { in.TextInPlace(4, "a text"); }, 4,
     "a text at 2"},
};

INSTANTIATE_TEST_SUITE_P(Reads, ReaderTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
