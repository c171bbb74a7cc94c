// Field texts: the direct path must give the printer's bytes on every kind of value and escape.
#include "catalogue/field_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

Json parse(const std::string& text) { return Json(cJSON_Parse(text.c_str()), cJSON_Delete); }

// Every element of the array `json`, checked against the print-and-strip rule.
void expectSameAsPrinted(const std::string& json) {
    const Json array = parse(json);
    ASSERT_TRUE(cJSON_IsArray(array.get())) << json;
    int index = 0;
    for (const cJSON* item = array->child; item; item = item->next, ++index)
        EXPECT_EQ(fieldText(item), printedFieldText(item)) << "element " << index << " of " << json;
}

std::string fieldOf(const std::string& json) {
    const Json item = parse(json);
    return fieldText(item.get());
}

}  // namespace

TEST(FieldText, StringsMatchThePrinterOnEveryEscape) {
    expectSameAsPrinted(R"(["", "12", "a\nb", "t\tb", "q\"q", "back\\slash", "sl\/ash", "\b\f\r",
        "\u0001\u001f\u007f", "abcdefgh\u0001ijklmnop", "0123456789abcde\\", "01234567\"9abcdefgh", "ü1234567\u001f", "\u00e9", "\uD83D\uDE00", "바둑 묘수", "mixed \"\\\/ \u0002 끝", " ", "\"\""])");
}

TEST(FieldText, EveryByteOfAStringMatchesThePrinter) {
    // Raw bytes 0x20..0xff (not valid UTF-8 everywhere; the parser passes them through) and every
    // control character through its \u escape.
    std::string raw = "[\"";
    for (int c = 0x20; c <= 0xff; ++c) {
        if (c == '"' || c == '\\') raw += '\\';
        raw += static_cast<char>(c);
    }
    raw += "\"";
    char escape[16];
    for (int c = 1; c < 0x20; ++c) {
        std::snprintf(escape, sizeof escape, ",\"\\u%04x\"", c);
        raw += escape;
    }
    expectSameAsPrinted(raw + "]");
}

TEST(FieldText, AnyByteAtAnyPlaceOfALongerStringMatchesThePrinter) {
    // The check for escapes reads eight bytes at a time: every byte in every lane, next to fillers
    // on both sides of the values it tests for.
    for (const char filler : {'a', ' ', '!', '\x7f', '\xff'})
        for (int byte = 1; byte < 256; ++byte)
            for (std::size_t place = 0; place < 17; ++place) {
                std::string text(17, filler);
                text[place] = static_cast<char>(byte);
                const Json item(cJSON_CreateString(text.c_str()), cJSON_Delete);
                ASSERT_EQ(fieldText(item.get()), printedFieldText(item.get())) << "byte " << byte << " at " << place;
            }
}

TEST(FieldText, NumbersMatchThePrinter) {
    expectSameAsPrinted(R"([0, -0, 1, -1, 12, 3.0, 0.5, -2.25, 1e3, 2147483647, 2147483648, -2147483648,
        -2147483649, 4294967296, 9007199254740993, 999999999999999, 1000000000000000, -999999999999999,
        123456789012345678, 1e300, -1e300, 1e-300, 5e-324, 1.7976931348623157e308, 1e400, 0.1, 1.5e15,
        3.14159265358979323846, 100000000000000000000])");
    std::string integers = "[";
    for (int n = -1000; n <= 1000; ++n) integers += std::to_string(n) + (n < 1000 ? "," : "]");
    expectSameAsPrinted(integers);
}

TEST(FieldText, LiteralsAndNestedValuesMatchThePrinter) {
    expectSameAsPrinted(R"([true, false, null, [], {}, [1, "a", [true, null]], {"k": "v", "n": {"x": [1.5]}},
        ["a\"b", {"q\n": "\\"}]])");
}

TEST(FieldText, ReadsAsTheGameExpects) {
    EXPECT_EQ(fieldOf("12"), "12");
    EXPECT_EQ(fieldOf("\"12\""), "12");
    EXPECT_EQ(fieldOf(R"("a\nb")"), "a\\nb");
    EXPECT_EQ(fieldOf(R"("a\\b")"), "a\\\\b");
    EXPECT_EQ(fieldOf(R"("say \"hi\"")"), "say \\hi\\");
    EXPECT_EQ(fieldOf(R"("\u0001")"), "\\u0001");
    EXPECT_EQ(fieldOf("\"바둑\""), "바둑");
    EXPECT_EQ(fieldOf("true"), "true");
    EXPECT_EQ(fieldOf("null"), "null");
    EXPECT_EQ(fieldOf("[1,\"a\"]"), "[1, a]");
    EXPECT_EQ(fieldText(nullptr), "");
}
