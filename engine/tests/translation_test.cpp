/*
 * Checks the texts the calculator shows and speaks in German, French, Spanish and an unknown
 * language, and the search for the folder that holds the message catalogues. A test that needs a
 * language constructs an InLanguage first, skips itself when Ok() is false, and only then presses
 * keys and compares whole readings with the expected strings. A SourceTextsOnly in an inner block
 * brings back the English source texts until the block ends. The Fill tests need no language, and
 * the folder tests look for files in a temporary tree of their own.
 */
#include "engine/translation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/display_reading.h"
#include "engine/key_names.h"
#include "engine/key_table.h"
#include "engine/pasted_number.h"
#include "engine/tests/key_press.h"
#include "engine/tests/language.h"

namespace rpn {
namespace {

using namespace rpn::test;
namespace fs = std::filesystem;

TEST(Fill, PutsEachArgumentWhereItsNumberStands) {
    EXPECT_EQ(Fill("%1 times ten to the %2", {"5", "minus 1"}), "5 times ten to the minus 1");
    // A translation may reorder the parts.
    EXPECT_EQ(Fill("%2 ist %1", {"leer", "Die Datei"}), "Die Datei ist leer");
    // One argument fills every place that carries its number, so a translation may repeat a part.
    EXPECT_EQ(Fill("%1 and %1", {"x"}), "x and x");
}

TEST(Fill, LeavesOtherPercentSignsAlone) {
    // A doubled percent sign comes out as one. A single sign followed by something other than a
    // number, or by the end of the text, stays as written.
    EXPECT_EQ(Fill("50%% of %1", {"y"}), "50% of y");
    EXPECT_EQ(Fill("100% sure", {}), "100% sure");
    // Only one argument is given, so %3 has nothing to stand for it and remains visible in the
    // result.
    EXPECT_EQ(Fill("%3 is missing", {"a"}), "%3 is missing");
    EXPECT_EQ(Fill("ends with %", {"a"}), "ends with %");
    // An argument is put in as it is, never read for placeholders again.
    EXPECT_EQ(Fill("%1 %2", {"%2", "b"}), "%2 b");
}

// The reading of the display after `keys`, in SCI 6 or FIX 4.
struct SpokenCase {
    const char* language;
    // Pressed one at a time on a cleared calculator; InSci and InFix put the keys of a display
    // mode in front.
    std::vector<int> keys;
    const char* spoken;
};

class SpokenInLanguage : public ::testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenInLanguage, SaysTheNumberInTheLanguage) {
    const SpokenCase& c = GetParam();
    // Set before the calculator is built and kept to the end of the test, so that the reading is
    // made in this language.
    InLanguage language(c.language);
    if (!language.Ok()) GTEST_SKIP() << "no C.UTF-8 locale";
    Calculator calc = Cleared();
    for (int code : c.keys) calc.PressKey(code);
    EXPECT_EQ(SpokenReading(calc), c.spoken);
}

// F then 8 chooses SCI and the 6 is its precision. In this mode 1 ÷ 2 shows as 5 with the exponent
// -1, which brings the "times ten to the" wording into the reading.
constexpr int kSci[] = {kShift, kEight, kSix};

// F then 7 chooses FIX and the 4 is its number of decimals, so 0.5 shows as 0.5000 and the spoken
// form has padding zeros to drop.
constexpr int kFix[] = {kShift, kSeven, kFour};

// The list is taken by value and returned changed; the mode keys go in front so that the mode is
// set before the first digit is keyed.
std::vector<int> InFix(std::vector<int> keys) {
    keys.insert(keys.begin(), std::begin(kFix), std::end(kFix));
    return keys;
}

std::vector<int> InSci(std::vector<int> keys) {
    keys.insert(keys.begin(), std::begin(kSci), std::end(kSci));
    return keys;
}

// The same digits read differently by state: in German, 1234.5 still being keyed is "1.234 Komma
// 5", with the point as a word, while after ENTER it is "1.234,5", with the language's marks. A
// point with no digit after it is spoken too, as in "12 Komma".
INSTANTIATE_TEST_SUITE_P(
    Languages, SpokenInLanguage,
    ::testing::Values(
        SpokenCase{"de", {kSeven, kEnter}, "7"},
        SpokenCase{"de", InSci({kOne, kEnter, kTwo, kDivide}), "5 mal zehn hoch minus 1"},
        SpokenCase{"de", {kOne, kTwo, kPoint, kFive}, "12 Komma 5"},
        SpokenCase{"de", {kOne, kTwo, kPoint}, "12 Komma"},
        SpokenCase{"de", {kOne, kEnter, kZero, kDivide}, "Fehler: unendlich"},
        SpokenCase{"de", {kThree, kChs, kEnter}, "minus 3"},
        // A result is handed to the voice in the language's marks: a German
        // voice reads "0.5" as a date and "1,234" as a fraction.
        SpokenCase{"de", InFix({kOne, kEnter, kTwo, kDivide}), "0,5"},
        SpokenCase{"de", InFix({kOne, kTwo, kThree, kFour, kPoint, kFive, kEnter}), "1.234,5"},
        SpokenCase{"de", {kOne, kTwo, kThree, kFour, kPoint, kFive}, "1.234 Komma 5"},
        SpokenCase{"fr", InFix({kOne, kTwo, kThree, kFour, kPoint, kFive, kEnter}), "1\u202f234,5"},
        SpokenCase{"es", InFix({kOne, kTwo, kThree, kFour, kPoint, kFive, kEnter}), "1.234,5"},
        SpokenCase{"xx", InFix({kOne, kTwo, kThree, kFour, kPoint, kFive, kEnter}), "1,234.5"},
        SpokenCase{"fr", InSci({kOne, kEnter, kTwo, kDivide}), "5 fois dix puissance moins 1"},
        SpokenCase{"fr", {kOne, kTwo, kPoint, kFive}, "12 virgule 5"},
        SpokenCase{"fr", {kOne, kEnter, kZero, kDivide}, "erreur : infini"},
        SpokenCase{"es", InSci({kOne, kEnter, kTwo, kDivide}), "5 por diez elevado a menos 1"},
        SpokenCase{"es", {kOne, kTwo, kPoint, kFive}, "12 coma 5"},
        SpokenCase{"es", {kOne, kEnter, kZero, kDivide}, "error: infinito"},
        // An unknown language falls back to the source texts.
        SpokenCase{"xx", InSci({kOne, kEnter, kTwo, kDivide}), "5 times ten to the minus 1"}));

struct StoredCase {
    const char* language;
    const char* stored;
};

class StoredInLanguage : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredInLanguage, SaysWhereStoCompletedByADigitPutTheValue) {
    InLanguage language(GetParam().language);
    if (!language.Ok()) GTEST_SKIP() << "no C.UTF-8 locale";
    Calculator calc = Cleared();
    // F then 0 is STO, so the calculator holds 7 in X and waits for a register digit.
    Press(calc, {kSeven, kEnter, kShift, kZero});
    // Must be taken while STO is still waiting: ChangeToSpeak compares the display before the
    // digit with the one after it, and the 3 completes the store into register 3.
    const DisplayHeard before = HeardDisplay(calc);
    calc.PressKey(kThree);
    EXPECT_EQ(ChangeToSpeak(before, HeardDisplay(calc), kThree).reading, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Languages, StoredInLanguage,
                         ::testing::Values(StoredCase{"de", "gespeichert in 3"},
                                           StoredCase{"fr", "stocké dans 3"},
                                           StoredCase{"es", "guardado en 3"}));

// Read as shown, the padding zeros and the stack lines keep the language's
// marks too; the exponent field has none.
TEST(Translation, ReadingsAsShownUseTheLanguagesMarks) {
    InLanguage language("de");
    if (!language.Ok()) GTEST_SKIP() << "no C.UTF-8 locale";
    Calculator calc = Cleared();
    // Leaves two numbers to read in FIX 4: 1 ÷ 2 = 0.5 in X, and 1234.5, lifted by the later
    // entries and dropped back by the division, in Y.
    for (const int code :
         InFix({kOne, kTwo, kThree, kFour, kPoint, kFive, kEnter, kOne, kEnter, kTwo, kDivide}))
        calc.PressKey(code);
    EXPECT_EQ(DisplayReading(calc), "0,5000");
    EXPECT_EQ(NumberReading(calc.StackLineText(calc.RegY)), "1.234,5000");
    // The same stack line as above, but the spoken form drops the padding zeros: "1.234,5000"
    // becomes "1.234,5".
    EXPECT_EQ(SpokenNumber(calc.StackLineText(calc.RegY)), "1.234,5");
    {
        // rpn-cli's JSON reading keeps the C form in any language.
        const SourceTextsOnly english;
        EXPECT_EQ(DisplayReading(calc), "0.5000");
    }
}

TEST(Translation, KeyNamesAndKeyboardWordsFollowTheLanguage) {
    InLanguage language("de");
    if (!language.Ok()) GTEST_SKIP() << "no C.UTF-8 locale";
    EXPECT_EQ(KeyName(key::kSin), "Sinus");
    // This key's description names its shifted function, the natural logarithm, after the word for
    // shifted.
    EXPECT_EQ(KeyDescription(key::kExp), "umgeschaltet: natürlicher Logarithmus");
    EXPECT_EQ(KeyboardDescription(key::kSin),
              "Tastatur S; umgeschaltet: Arkussinus, Tastatur F, dann S");
    EXPECT_EQ(KeyWords(*KeyForTyped(U'7')), "7 oder Ziffernblock 7");
    // The spoken form names the sign by a word, Sternchen, instead of giving the character itself.
    EXPECT_EQ(SpokenKeyWords(*KeyForTyped(U'*')), "Sternchen oder Ziffernblock Sternchen");
    // One line for the plain key and one for its shifted function, each with the legend first and
    // the keyboard keys after the dash.
    EXPECT_EQ(FaceplateKeyHint(key::kBackspace),
              "← — Rücktaste\nCLX — F, dann Rücktaste oder Entf");
    // The legends stay as the faceplate prints them.
    EXPECT_STREQ(KeyForTyped(U's')->shiftedLegend, "SIN⁻¹");
}

TEST(Translation, MessagesWithPartsKeepThemInTheirPlace) {
    InLanguage language("fr");
    if (!language.Ok()) GTEST_SKIP() << "no C.UTF-8 locale";
    // The pasted text goes unchanged into the middle of the translated sentence.
    EXPECT_EQ(RefusedPasteMessage(u"abc", PastedNumber::Outcome::kNotANumber),
              "Le texte collé \"abc\" n’est pas un nombre ; rien n’a été collé.");
}

TEST(Translation, SourceTextsOnlyKeepsTheEnglishWordsInAnyLanguage) {
    InLanguage language("de");
    if (!language.Ok()) GTEST_SKIP() << "no C.UTF-8 locale";
    Calculator calc = Cleared();
    Press(calc, {kOne, kEnter, kZero, kDivide});
    ASSERT_EQ(DisplayReading(calc), "Fehler: unendlich");
    {
        // Lives only as long as this block; the check after the block shows that German returns
        // once it is gone, with the calculator's state untouched.
        const SourceTextsOnly english;
        EXPECT_EQ(DisplayReading(calc), "error: infinity");
    }
    EXPECT_EQ(DisplayReading(calc), "Fehler: unendlich");
}

TEST(Translation, TheCLocaleGivesTheSourceTexts) {
    InitTranslations();
    // Copied into a string because a later setlocale call may overwrite the text its pointer
    // refers to.
    const std::string saved = std::setlocale(LC_MESSAGES, nullptr);
    // Asks for German while the locale is C. In that locale gettext ignores LANGUAGE, so both the
    // plain lookup and the one with a context must return the text passed in.
    setenv("LANGUAGE", "de", 1);
    std::setlocale(LC_MESSAGES, "C");
    EXPECT_STREQ(Tr("stored in %1"), "stored in %1");
    EXPECT_STREQ(TrContext("number being keyed", "%1 point"), "%1 point");
    unsetenv("LANGUAGE");
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_MESSAGES, saved.c_str());
}

class CatalogueFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the trees of this fixture's tests apart. The seed can repeat
        // between runs, so a tree left by an earlier one is removed before the new one is made.
        root_ =
            fs::temp_directory_path() /
            ("rpn-catalogues-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
    }
    void TearDown() override { fs::remove_all(root_); }

    void PutCatalogue(const fs::path& prefix) {
        const fs::path folder = prefix / "share/locale/de/LC_MESSAGES";
        fs::create_directories(folder);
        // The search is tested by the file's name and place alone, so the content need not be a
        // real catalogue. The temporary stream closes at the end of the statement, which leaves
        // the file complete before the search.
        std::ofstream(folder / "zoqrpn.mo") << "catalogue";
    }

    fs::path root_;
};

TEST_F(CatalogueFolder, ThePrefixBesideTheExecutableComesFirst) {
    PutCatalogue(root_);
    // The executable is never created; its path alone leads from bin up to the prefix and down to
    // share/locale.
    EXPECT_EQ(CatalogueFolderFor((root_ / "bin/rpn").string()), (root_ / "share/locale").string());
}

TEST_F(CatalogueFolder, ATestDeeperInTheBuildTreeFindsTheTreesCatalogues) {
    PutCatalogue(root_);
    fs::create_directories(root_ / "engine/tests");
    // Here the prefix lies two folders above the one holding the executable, not one as with bin.
    EXPECT_EQ(CatalogueFolderFor((root_ / "engine/tests/engine_tests").string()),
              (root_ / "share/locale").string());
}

TEST_F(CatalogueFolder, AFolderWithoutOurCatalogueIsPassedOver) {
    fs::create_directories(root_ / "share/locale/de/LC_MESSAGES");
    std::ofstream(root_ / "share/locale/de/LC_MESSAGES/other.mo") << "catalogue";
    // A German folder exists but holds only another program's catalogue, so the answer is the
    // installed folder, as it is for an empty executable path.
    EXPECT_EQ(CatalogueFolderFor((root_ / "bin/rpn").string()), RPN_INSTALLED_LOCALE_DIR);
    EXPECT_EQ(CatalogueFolderFor(""), RPN_INSTALLED_LOCALE_DIR);
}

}  // namespace
}  // namespace rpn
