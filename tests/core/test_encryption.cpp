#include "core/encryption.h"
#include "core/programsettings.h"

#include <gtest/gtest.h>

using core::Crypt;

namespace {

struct Vector {
    const char* name;
    const char* key;
    int start;
    QString text;
    const char* enciphered;
};

// Worked by hand from the rule: v = (code + previous) mod 255, v ^= next key
// character, written as two upper-case hex digits with a blank for a leading
// zero; the starting byte opens the text and is the first "previous".
const Vector kVectors[] = {
    // Nothing to encipher: the starting byte alone.
    {"empty", "A", 0x10, QString(), "10"},
    // '0' = 48: (48 + 16) mod 255 = 64; 64 ^ 'A'(65) = 1 -> " 1".
    {"below_16_is_blank_digit", "A", 0x10, QStringLiteral("0"), "10 1"},
    // 'z' = 122: (122 + 240) mod 255 = 107 (mod 256 would give 106); 107 ^ 65 = 42.
    {"chain_mod_255", "A", 0xF0, QStringLiteral("z"), "F02A"},
    // '>' = 62: (62 + 193) mod 255 = 0; 0 ^ 65 = 65.
    {"sum_of_255_wraps_to_0", "A", 0xC1, QStringLiteral(">"), "C141"},
    // Key characters in turn: 64^'A' = 1; (48+1)=49 ^ 'B'(66) = 115 = 73; (48+115)=163 ^ 'A' = 226 = E2.
    {"key_used_in_turn", "AB", 0x10, QStringLiteral("000"), "10 173E2"},
    // (65 + 90) = 155 ^ 'Q'(81) = 202 = CA; (66 + 202) mod 255 = 13 ^ 'M'(77) = 64 = 40.
    {"demo_key", "QMVRTKLANDOPE", 0x5A, QStringLiteral("AB"), "5ACA40"},
    // The euro sign is code 128 in the workstation's code page: (128+16) = 144 ^ 65 = 209 = D1.
    {"ansi_code_page", "A", 0x10, QString(QChar(0x20AC)), "10D1"},
};

class CryptVectors : public ::testing::TestWithParam<Vector> {};

TEST_P(CryptVectors, EnciphersAndDeciphersBack)
{
    const Vector& v = GetParam();
    const QString out = Crypt(QStringLiteral("E"), QString::fromLatin1(v.key), v.text, v.start);
    EXPECT_EQ(out, QString::fromLatin1(v.enciphered));
    EXPECT_EQ(out.size(), 2 + 2 * v.text.size());
    EXPECT_EQ(Crypt(QStringLiteral("D"), QString::fromLatin1(v.key), out, v.start), v.text);
}

INSTANTIATE_TEST_SUITE_P(Crypt, CryptVectors, ::testing::ValuesIn(kVectors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Crypt, RoundTripsPasswordsThroughD)
{
    const QString key = QStringLiteral("QMVRTKLANDOPE");
    for (const QString& p : {QStringLiteral("nicu2026"), QStringLiteral("Pass Word 9!"), QStringLiteral("ÑAÑEZ~{}"),
                             QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzzzzzzz")}) {
        const QString e = Crypt(QStringLiteral("E"), key, p, 0x5A);
        EXPECT_EQ(e.size(), 2 + 2 * p.size()) << p.toStdString();
        EXPECT_EQ(Crypt(QStringLiteral("D"), key, e, 0x5A), p) << p.toStdString();
    }
}

TEST(Crypt, OnlyUpperCaseEAndDAreModes)
{
    for (const char* mode : {"e", "d", "", "X", "ED", " E"})
        EXPECT_TRUE(Crypt(QString::fromLatin1(mode), QStringLiteral("A"), QStringLiteral("abc"), 0x10).isEmpty()) << mode;
}

TEST(Crypt, NoKeyOrNoStartingByteGivesNothing)
{
    EXPECT_TRUE(Crypt(QStringLiteral("E"), QString(), QStringLiteral("abc"), 0x10).isEmpty());
    EXPECT_TRUE(Crypt(QStringLiteral("E"), QStringLiteral("A"), QStringLiteral("abc"), -1).isEmpty());
    EXPECT_TRUE(Crypt(QStringLiteral("E"), QStringLiteral("A"), QStringLiteral("abc"), 0x0F).isEmpty());
}

TEST(Crypt, KeyAndStartingByteComeFromTheSettings)
{
    ASSERT_FALSE(core::programSettings().cipherKey.isEmpty());
    const QString key = core::cipherKey();
    const int start = core::programSettings().cipherStartByte;
    EXPECT_EQ(Crypt(QStringLiteral("E"), key, QStringLiteral("AB")), Crypt(QStringLiteral("E"), key, QStringLiteral("AB"), start));
    EXPECT_EQ(core::encipherPassword(QStringLiteral("nicu2026")), Crypt(QStringLiteral("E"), key, QStringLiteral("nicu2026"), start));
}

// Every character outside the code page was written "?": "\u0416\u0416" opened
// the record of "??".  The cipher refuses such a password plainly instead.
TEST(Crypt, APasswordOutsideTheCodePageIsRefusedNotTakenForAnother)
{
    for (const QString& p : {QStringLiteral("\u0416\u0416"), QStringLiteral("nicu\u2713"), QStringLiteral("\u4E2D")}) {
        EXPECT_THROW(core::encipherPassword(p), core::PasswordOutsideCodePage) << p.toStdString();
        try {
            core::encipherPassword(p);
        } catch (const core::PasswordOutsideCodePage& e) {
            EXPECT_TRUE(e.description().contains(core::outsideCodePage(p))) << e.description().toStdString();
        }
    }
    // The code page's own characters, "?" and the euro sign among them, pass.
    for (const QString& p : {QStringLiteral("??"), QStringLiteral("\u00D1A\u00D1EZ\u20AC~"), QStringLiteral("nicu2026")}) {
        EXPECT_TRUE(core::outsideCodePage(p).isNull()) << p.toStdString();
        EXPECT_FALSE(core::encipherPassword(p).isEmpty()) << p.toStdString();
    }
}

} // namespace
