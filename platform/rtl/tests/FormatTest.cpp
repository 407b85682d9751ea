/*
 * Table-driven checks of Format: one test compares finished texts, the other expects an
 * EConvertError whose message contains the format string. The expected texts fix German output,
 * with a comma before the decimals and points between the thousands. Both tests walk their whole
 * table and print the format of a failing row.
 */
#include "platform/rtl/Format.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char* format;
    // The arrays behind these lists live as long as the table only because FormatCase is an
    // aggregate initialised with braces; a constructor taking the list would leave it dangling.
    std::initializer_list<TVarRec> args;
    const char* expected;
};

TEST(Format, FormatsLikeTheRuntime)
{
    // An explicit index also moves the running one: in "%1:s %0:s %s" the last %s follows index 0
    // and so takes argument 1, "b".
    const FormatCase cases[] = {
        {"%d", {42}, "42"},
        {"%5d|", {42}, "   42|"},
        {"%-5d|", {42}, "42   |"},
        {"%.3d", {7}, "007"},
        {"%.3d", {-7}, "-007"},
        {"%u", {-1}, "4294967295"},
        {"%x", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%s und %s", {"a", "b"}, "a und b"},
        {"%.2s", {"abcd"}, "ab"},
        {"%8s|", {"ab"}, "      ab|"},
        {"%-8s|", {"ab"}, "ab      |"},
        {"%f", {1.5}, "1,50"},
        {"%.1f", {2.25}, "2,3"},  // half away from zero on the decimal digits
        {"%.2f", {0.125}, "0,13"},
        {"%.2f", {2.675}, "2,67"},  // the double lies below 2.675
        {"%.0f", {-0.4}, "0"},
        {"%n", {1234567.891}, "1.234.567,89"},
        {"%.0n", {999.0}, "999"},
        {"%m", {1234.5}, "1.234,50 €"},
        {"%m", {-3.0}, "-3,00 €"},
        {"%e", {1.0}, "1,00000000000000E+000"},
        {"%.3e", {-12345.678}, "-1,23E+004"},
        {"%g", {0.1}, "0,1"},
        {"%g", {1234567.0}, "1234567"},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"%*d", {4, 7}, "   7"},
        {"%.*f", {1, 3.14159}, "3,1"},
        {"100%%", {}, "100%"},
        {"Druck von Einleger %d ...", {3}, "Druck von Einleger 3 ..."},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Format(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.expected)) << c.format;
    }
}

TEST(Format, MismatchRaisesConversionErrorNamingTheFormat)
{
    // Arguments are not converted between kinds: the integer 5 is refused for both %s and %f.
    const struct {
        const char* format;
        std::initializer_list<TVarRec> args;
    } cases[] = {
        {"%d", {"text"}}, {"%s", {5}}, {"%f", {5}},   {"%d", {1.5}},
        {"%d %d", {1}},   {"%q", {1}}, {"%5:d", {1}}, {"%", {1}},
    };
    for (const auto& c : cases) {
        try {
            Format(QString::fromUtf8(c.format), c.args);
            ADD_FAILURE() << c.format << " did not raise";
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.format))) << e.Message().toStdString();
        }
    }
}

}  // namespace
