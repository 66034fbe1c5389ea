// What the three display routines draw, and where, through a recording
// drawing context.

#include <QTest>

#include "engine/calculator.h"
#include "shell/display_drawing.h"
#include "shell/tests/recording_drawing_context.h"
#include "shell/tests/test_support.h"

using rpn::shell::FontSpec;
using rpn::shell::Rgb;
using rpn::shell::testing::DrawCall;
using rpn::shell::testing::RecordingDrawingContext;

namespace {

// "text@x" for every TextOut, in call order; all at y 11 for the main line.
QString Placed(const std::vector<DrawCall>& calls) {
    QStringList parts;
    for (const DrawCall& call : calls) {
        parts << QString::fromStdU16String(call.text) + QLatin1Char('@') + QString::number(call.x) +
                     QLatin1Char(',') + QString::number(call.y);
    }
    // A single space joins the entries and a blank cell is itself a space, so blanks show up in
    // the expected strings as doubled spaces, such as "7@147,11  @164,11".
    return parts.join(QLatin1Char(' '));
}

// Sets the display fields directly, without keying anything, so a test chooses text and point
// position independently. The text starts with its sign cell, blank or minus. A decimalLocation of
// 0 stands for a number still being keyed, hence EntryMode follows from it.
rpn::Calculator Line(const char16_t* text, int decimalLocation, bool expoMode = false) {
    rpn::Calculator calc;
    calc.DisplayText = text;
    calc.DecimalLocation = decimalLocation;
    calc.ExpoMode = expoMode;
    calc.EntryMode = decimalLocation == 0;
    return calc;
}

}  // namespace

class DisplayDrawingTest : public QObject {
    Q_OBJECT
private slots:
    // Cell i of the text stands at x = 28 + 17 * i, so the first digit is at 45. The point is
    // expected at 17 * DecimalLocation + 5: location 3 gives 56, just after the first digit, and
    // location 9 gives 158. Separators sit one pixel further left, at 55, 106 and 157. Each mark
    // is listed before the cell it follows, because the comparison also fixes the order of the
    // calls.
    void mainLineCellsPointAndSeparators_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimalLocation");
        QTest::addColumn<bool>("expoMode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("SCI 6 of 1234.5")
            << " 1234500 03" << 3 << false
            << " @28,11 .@56,11 1@45,11 2@62,11 3@79,11 4@96,11 5@113,11 0@130,11 0@147,11 "
               " @164,11 0@181,11 3@198,11";
        QTest::newRow("FIX 2 of 1234567.891")
            << " 123456789" << 9 << false
            << " @28,11 ,@55,11 1@45,11 2@62,11 3@79,11 ,@106,11 4@96,11 5@113,11 6@130,11 "
               ".@158,11 7@147,11 8@164,11 9@181,11";
        QTest::newRow("FIX 0 of 1234567890")
            << " 1234567890" << 12 << false
            << " @28,11 ,@55,11 1@45,11 2@62,11 3@79,11 ,@106,11 4@96,11 5@113,11 6@130,11 "
               ",@157,11 7@147,11 8@164,11 9@181,11 .@209,11 0@198,11";
        QTest::newRow("whole number being keyed")
            << " 1234567" << 0 << false
            << " @28,11 ,@55,11 1@45,11 2@62,11 3@79,11 ,@106,11 4@96,11 5@113,11 6@130,11 "
               "7@147,11";
        QTest::newRow("keyed with exponent, blank sign")
            << " 1234567 05" << 0 << true
            << " @28,11 ,@55,11 1@45,11 2@62,11 3@79,11 ,@106,11 4@96,11 5@113,11 6@130,11 "
               "7@147,11  @164,11 0@181,11 5@198,11";
        // The exponent's minus belongs to cell 8, at 28 + 17 * 8 = 164, and is expected 5 pixels
        // right, at 169. Unlike the row above with its blank sign, this one expects no separators.
        QTest::newRow("keyed with exponent sign minus")
            << " 1234567-05" << 0 << true
            << " @28,11 1@45,11 2@62,11 3@79,11 4@96,11 5@113,11 6@130,11 7@147,11 -@169,11 "
               "0@181,11 5@198,11";
        QTest::newRow("negative line: minus 5 pixels right")
            << "-1234500 03" << 3 << false
            << "-@33,11 .@56,11 1@45,11 2@62,11 3@79,11 4@96,11 5@113,11 0@130,11 0@147,11 "
               " @164,11 0@181,11 3@198,11";
    }
    void mainLineCellsPointAndSeparators() {
        QFETCH(QString, text);
        QFETCH(int, decimalLocation);
        QFETCH(bool, expoMode);
        QFETCH(QString, expected);
        // utf16() returns a null-terminated pointer into text, valid as long as text is left
        // unchanged.
        const rpn::Calculator calc =
            Line(reinterpret_cast<const char16_t*>(text.utf16()), decimalLocation, expoMode);
        RecordingDrawingContext dc;
        rpn::shell::DrawDisplay(calc, dc);
        QCOMPARE(Placed(dc.TextCalls()), expected);
    }

    // With a decimal comma the marks change places and characters, and a
    // space between groups draws nothing; the cells stay where they were.
    void mainLineInTheLocalesNumberFormat_data() {
        // The offset goes with the character, not with its role: a period stands one pixel right
        // of a comma in the same gap. So the German group mark is at 56 where the comma was at 55,
        // and the German decimal comma at 157 where the point was at 158.
        QTest::addColumn<char16_t>("group");
        QTest::addColumn<bool>("pointChosen");
        QTest::addColumn<QString>("expected");
        QTest::newRow("German")
            << u'.' << false
            << " @28,11 .@56,11 1@45,11 2@62,11 3@79,11 .@107,11 4@96,11 5@113,11 6@130,11 "
               ",@157,11 7@147,11 8@164,11 9@181,11";
        QTest::newRow("French")
            << u'\u202F' << false
            << " @28,11 1@45,11 2@62,11 3@79,11 4@96,11 5@113,11 6@130,11 ,@157,11 7@147,11 "
               "8@164,11 9@181,11";
        QTest::newRow("German with the point chosen")
            << u'.' << true
            << " @28,11 ,@55,11 1@45,11 2@62,11 3@79,11 ,@106,11 4@96,11 5@113,11 6@130,11 "
               ".@158,11 7@147,11 8@164,11 9@181,11";
    }
    void mainLineInTheLocalesNumberFormat() {
        QFETCH(char16_t, group);
        QFETCH(bool, pointChosen);
        QFETCH(QString, expected);
        const rpn::NumberPresentation numbers({rpn::DecimalMark::kComma, group}, pointChosen);
        const rpn::Calculator calc = Line(u" 123456789", 9);  // FIX 2 of 1234567.891
        RecordingDrawingContext dc;
        rpn::shell::DrawDisplay(calc, dc, numbers);
        QCOMPARE(Placed(dc.TextCalls()), expected);
    }

    // Negative, fractional and untouched registers go through one format. The positive values keep
    // a blank in the sign's place, and the mode tag stays "FIX.2" with a period although the
    // numbers use a comma.
    void stackLinesInTheLocalesNumberFormat() {
        rpn::Calculator calc;
        calc.DisplayMode = u"FIX";
        calc.DisplayPrecision = 2;
        calc.RegY = -1234.5;
        calc.RegZ = 0.25;
        const rpn::NumberPresentation german({rpn::DecimalMark::kComma, u'.'});
        RecordingDrawingContext dc;
        rpn::shell::DrawStackAndModes(calc, dc, rpn::shell::DisplayLook::Standard, german);
        QCOMPARE(Placed(dc.TextCalls()),
                 QStringLiteral("-1.234,50@92,37  0,25@92,47  0,00@92,57 FIX.2@190,57 DEG@190,45"));
    }

    // Each routine sets its colours, takes the background from (19, 13), and
    // leaves the font that was selected before it, deleting its own.
    void eachRoutineSetsItsStyleAndRestoresTheFont_data() {
        QTest::addColumn<int>("routine");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("grey");
        QTest::newRow("DrawDisplay") << 0 << 26 << 200 << "Tohoma" << 0;
        QTest::newRow("DrawStackAndModes") << 1 << 11 << 100 << "System" << 128;
        QTest::newRow("DrawIndicators") << 2 << 14 << 100 << "System" << 0;
    }
    // The first five calls and the last two form a fixed frame around the text: colour,
    // background, font created and selected, then the old font selected and the new one deleted.
    // FunctionMode is on so that DrawIndicators has an "f" to draw.
    void eachRoutineSetsItsStyleAndRestoresTheFont() {
        QFETCH(int, routine);
        QFETCH(int, height);
        QFETCH(int, weight);
        QFETCH(QString, face);
        QFETCH(int, grey);
        rpn::Calculator calc;
        calc.FunctionMode = true;
        RecordingDrawingContext dc;
        // A distinctive colour shows that the background passed to SetBkColor is the pixel read,
        // not a constant.
        dc.pixel = Rgb{1, 2, 3};
        if (routine == 0) rpn::shell::DrawDisplay(calc, dc);
        if (routine == 1) rpn::shell::DrawStackAndModes(calc, dc);
        if (routine == 2) rpn::shell::DrawIndicators(calc, dc);

        const auto& calls = dc.calls;
        // Five opening and two closing calls make seven, so the indexing below stays in range and
        // the two groups cannot overlap.
        QVERIFY(calls.size() >= 7);
        QCOMPARE(calls[0].op, std::string("SetTextColor"));
        const auto level = static_cast<uint8_t>(grey);
        QVERIFY(calls[0].color == (Rgb{level, level, level}));
        QCOMPARE(calls[1].op, std::string("GetPixel"));
        QCOMPARE(calls[1].x, 19);
        QCOMPARE(calls[1].y, 13);
        QCOMPARE(calls[2].op, std::string("SetBkColor"));
        QVERIFY(calls[2].color == (Rgb{1, 2, 3}));
        QCOMPARE(calls[3].op, std::string("CreateFont"));
        QVERIFY(calls[3].font == (FontSpec{height, weight, face.toStdString()}));
        const int font = calls[3].handle;
        QCOMPARE(calls[4].op, std::string("SelectFont"));
        QCOMPARE(calls[4].handle, font);
        // Handle 0 is the font of a context in which nothing was selected yet. It has to be
        // selected again before the deletion, so that the font being deleted is no longer in use.
        const DrawCall& restore = calls[calls.size() - 2];
        QCOMPARE(restore.op, std::string("SelectFont"));
        QCOMPARE(restore.handle, 0);
        QCOMPARE(calls.back().op, std::string("DeleteFont"));
        QCOMPARE(calls.back().handle, font);
        for (const DrawCall& call : dc.TextCalls()) QCOMPARE(call.handle, font);
    }

    // An infinite X puts the calculator's main line in its error state, while the stack lines and
    // tags must still come out, all five.
    void stackLinesAndTagsAreDrawnAlsoOverAnError() {
        rpn::Calculator calc;
        calc.RegY = 1;
        calc.RegX = std::numeric_limits<double>::infinity();
        calc.UpdateDisplay();
        RecordingDrawingContext dc;
        rpn::shell::DrawStackAndModes(calc, dc);
        const auto texts = dc.TextCalls();
        QCOMPARE(texts.size(), size_t{5});
        const int places[5][2] = {{92, 37}, {92, 47}, {92, 57}, {190, 57}, {190, 45}};
        for (size_t i = 0; i < 5; ++i) {
            QCOMPARE(texts[i].x, places[i][0]);
            QCOMPARE(texts[i].y, places[i][1]);
        }
        // The expected texts come from the calculator's own methods, so this test pins places and
        // order rather than number formatting.
        QVERIFY(texts[0].text == calc.StackLineText(1));
        QVERIFY(texts[1].text == calc.StackLineText(0));
        QVERIFY(texts[3].text == calc.ModeTag());
        QVERIFY(texts[4].text == u"DEG");
    }

    void indicatorsShowShiftAndPrefix() {
        rpn::Calculator calc;
        calc.FunctionMode = true;
        calc.SuperMode = u"HYP";
        RecordingDrawingContext dc;
        rpn::shell::DrawIndicators(calc, dc);
        QCOMPARE(Placed(dc.TextCalls()), QStringLiteral("f@24,52 HYP@45,52"));

        calc.FunctionMode = false;
        calc.SuperMode.clear();
        // A fresh context is needed, as the first one still holds the two texts recorded above.
        RecordingDrawingContext quiet;
        rpn::shell::DrawIndicators(calc, quiet);
        QVERIFY(quiet.TextCalls().empty());
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output must be included after it;
// without that its meta-object would be undefined at link time.
RPN_SHELL_TEST_MAIN(DisplayDrawingTest)
#include "display_drawing_test.moc"
