/*
 * Checks the conversions between Windows-1252 bytes and the Unicode text of the GUI, in both
 * directions. The _data slots supply rows of input and expected result, and Qt Test calls the slot
 * of the same name once for each row. Nonzero bytes must survive the trip to text and back,
 * whereas a character the code page lacks turns into a question mark. Messages may mix
 * Windows-1252 and UTF-8, and editor text also changes its line ends. The test needs no display.
 */
#include <QtTest>

#include "Cp1252.h"

using verilune::FromCp1252;
using verilune::FromEditorText;
using verilune::ToCp1252;
using verilune::ToEditorText;

class Cp1252Test : public QObject {
    Q_OBJECT

private slots:
    void everyByteSurvivesTheTripThroughUnicode() {
        std::string bytes;
        // Starts at 1 because NUL does not survive: it comes back as a question mark, as the NUL
        // row further down expects.
        for (int value = 1; value < 256; ++value) {
            bytes.push_back(static_cast<char>(value));
        }
        QCOMPARE(ToCp1252(FromCp1252(bytes)), bytes);
    }

    void bytesShowAsTheirCharacters_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Order > 100") << QStringLiteral("Order > 100");
        QTest::newRow("latin-1") << QByteArray("\xC4\xE9\xA0") << QStringLiteral(u"Äé\u00A0");
        QTest::newRow("euro") << QByteArray("\x80") << QStringLiteral(u"€");
        QTest::newRow("quotes and dashes")
            << QByteArray("\x93\x94\x96\x97") << QStringLiteral(u"“”–—");
        // Windows-1252 assigns no character to 0x81, so it passes as the control character of the
        // same value; otherwise the round trip would lose it.
        QTest::newRow("undefined byte") << QByteArray("\x81") << QStringLiteral(u"\u0081");
    }
    void bytesShowAsTheirCharacters() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(FromCp1252(bytes.toStdString()), text);
        QCOMPARE(QByteArray::fromStdString(ToCp1252(text)), bytes);
    }

    void charactersOutsideTheCodePageBecomeQuestionMarks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("polish l") << QStringLiteral(u"ł") << QByteArray("?");
        QTest::newRow("greek in a word") << QStringLiteral(u"aλb") << QByteArray("a?b");
        // U+1F600 takes two UTF-16 units, yet must give one question mark, not two.
        QTest::newRow("surrogate pair is one character")
            << QStringLiteral(u"x\U0001F600y") << QByteArray("x?y");
        QTest::newRow("NUL") << QString(QChar(0)) << QByteArray("?");
    }
    void charactersOutsideTheCodePageBecomeQuestionMarks() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(QByteArray::fromStdString(ToCp1252(text)), bytes);
    }

    void aMessageShowsTheTablesTextsAndTheFileNamesEachAsTheyAre_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("shown");
        // 0xE9 followed by a space is no valid UTF-8 sequence, so it is read as Windows-1252.
        QTest::newRow("a description") << QByteArray("The condition line 1 (\"Caf\xE9 \x80\")")
                                       << QStringLiteral(u"The condition line 1 (\"Café €\")");
        // The literal is split because the b after \x9C would otherwise be read as a further hex
        // digit.
        QTest::newRow("a file name") << QByteArray("Cannot open file /t/\xC3\x9C"
                                                   "bersicht.dtf")
                                     << QStringLiteral(u"Cannot open file /t/Übersicht.dtf");
        QTest::newRow("both") << QByteArray("/t/\xE2\x82\xAC.dtf: \x93Gold\x94")
                              << QStringLiteral(u"/t/€.dtf: “Gold”");
        // E2 82 lacks its third byte, so each of the two bytes shows as its own Windows-1252
        // character.
        QTest::newRow("a UTF-8 sequence cut short")
            << QByteArray("\xE2\x82 end") << QStringLiteral(u"â‚ end");
    }
    void aMessageShowsTheTablesTextsAndTheFileNamesEachAsTheyAre() {
        QFETCH(QByteArray, message);
        QFETCH(QString, shown);
        QCOMPARE(verilune::FromMessage(message.toStdString()), shown);
    }

    void textBoxesBreakLinesTheirWayAndFormsWithCrLf() {
        QCOMPARE(ToEditorText("A\r\nB\r\n"), QStringLiteral("A\nB\n"));
        QCOMPARE(FromEditorText(QStringLiteral("A\nB\n")), std::string("A\r\nB\r\n"));
        // What a QTextDocument holds between its paragraphs, and Shift+Enter inside one.
        QCOMPARE(FromEditorText(QStringLiteral(u"A\u2029B\u2028C")), std::string("A\r\nB\r\nC"));
        // A no-break space must stay byte A0 and not become an ordinary space.
        QCOMPARE(FromEditorText(QStringLiteral(u"\u00A0")), std::string("\xA0"));
    }
};

QTEST_GUILESS_MAIN(Cp1252Test)
#include "Cp1252Test.moc"
