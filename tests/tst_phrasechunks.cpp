// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "convert/phrasechunker.h"
#include "problem/records.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Gives back the plain sentence from a marked one by dropping every '/' and '|', so "Do/ you/
// like/ cats?|" becomes "Do you like cats?"; the argument is taken by value, so only the copy is
// changed.
QString withoutMarkers(QString marked)
{
    return marked.remove(QLatin1Char('/')).remove(QLatin1Char('|'));
}

// The character offsets in the sentence where a group starts after the head, and the end.
QSet<int> boundaries(const QString &marked)
{
    // Counts only characters that are neither marker, so each '/' records an offset into the plain
    // sentence: "Do/ you/ like/ cats?|" gives {2, 6, 11}, and the '|' adds nothing.
    QSet<int> found;
    int at = 0;
    for (const QChar c : marked) {
        if (c == QLatin1Char('/'))
            found.insert(at);
        else if (c != QLatin1Char('|'))
            ++at;
    }
    return found;
}

// Splits the text before the first '|' at each '/', so the first piece is the head and the last is
// the end, and a piece keeps the space that follows its '/': "Do/ you/ like/ cats?|" gives "Do", "
// you", " like", " cats?". Without a '|', indexOf gives -1 and left() returns the whole string.
QStringList pieces(const QString &marked)
{
    return marked.left(marked.indexOf(QLatin1Char('|'))).split(QLatin1Char('/'));
}

} // namespace

// Qt Test runs the private slots in declaration order on one object, so the counters filled by
// every row of textbookSentences are still there when boundaryAgreement reads them.
class PhraseChunksTest : public QObject
{
    Q_OBJECT

    int m_agreeing = 0;
    // Boundaries written in the table, summed over all rows; m_agreeing above counts those the
    // chunker also set.
    int m_expected = 0;
    // Boundaries the chunker set, summed over all rows, wanted or not.
    int m_found = 0;

private slots:
    // Each row is a sentence written with its wanted cut: a '/' after the head and after each
    // group, and a '|' at the very end. The rows are read with fromUtf8 so the curly quotes in the
    // last row arrive as single characters.
    void textbookSentences_data()
    {
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const char *cut) {
            QTest::addRow("%s", name) << QString::fromUtf8(cut);
        };
        row("time and place", "She/ leaves/ home/ every morning/ at 7:30.|");
        row("time before place", "I/ met/ Ken/ yesterday/ at the station.|");
        row("present perfect, continuance", "I/ have lived/ in Tokyo/ for ten years.|");
        row("present perfect, experience", "I/ have never been/ to Kyoto.|");
        row("present perfect question", "Have/ you/ finished/ your homework/ yet?|");
        row("present perfect, completion", "She/ has just arrived/ at the airport.|");
        row("relative who", "The boy/ who is running/ over there/ is/ my brother.|");
        row("relative that", "This/ is/ the book/ that I/ bought/ last week.|");
        row("contact clause", "The woman/ I/ met/ yesterday/ was/ very kind.|");
        row("relative whose", "I/ know/ a girl/ whose father/ is/ a doctor.|");
        row("passive with ago", "This temple/ was built/ about 400 years ago.|");
        row("passive, place", "English/ is spoken/ in many countries.|");
        row("passive with by", "The window/ was broken/ by Tom/ last night.|");
        row("yes-no question", "Do/ you/ like/ cats?|");
        row("wh question", "Where/ do/ you/ live?|");
        row("what time", "What time/ do/ you/ usually get up?|");
        row("can you", "Can/ you/ help/ me/ with my homework?|");
        row("how many", "How many books/ did/ you/ read/ last summer?|");
        row("imperative with please", "Open/ the window,/ please.|");
        row("negative imperative", "Don't be/ late/ for school.|");
        row("please first", "Please/ come/ to my party/ next Sunday.|");
        row("there is", "There/ is/ a big park/ near my house.|");
        row("there are", "There/ are/ thirty students/ in our class.|");
        row("infinitive, noun", "I/ want/ to be/ a teacher/ in the future.|");
        row("infinitive, purpose", "He/ went/ to the library/ to study math.|");
        row("it for to", "It/ is/ important/ for us/ to learn English.|");
        row("what to do", "I/ don't know/ what to do/ next.|");
        row("comparative", "Tom/ is/ taller/ than his father.|");
        row("superlative", "This/ is/ the most interesting book/ of the three.|");
        row("as as", "She/ can run/ as fast as her brother.|");
        row("indirect speech, said", "He/ said/ that he/ was/ very tired.|");
        row("indirect speech, told", "She/ told/ me/ that she/ would come back/ soon.|");
        row("think that", "I/ think/ that he/ is/ right.|");
        row("ask to", "My mother/ asked/ me/ to clean my room.|");
        row("frequency adverb", "I/ usually walk/ to school/ with my friends.|");
        row("place and time", "We/ played/ soccer/ in the park/ after school.|");
        row("if clause", "If it/ rains/ tomorrow,/ I/ will stay/ home.|");
        row("past progressive, when", "I/ was reading/ a book/ when he/ called/ me.|");
        row("present perfect progressive", "He/ has been studying/ English/ since last year.|");
        row("title and negative", "Mr. Smith/ doesn't eat/ meat/ on Fridays.|");
        row("contraction", "I'm looking/ forward/ to seeing/ you/ again.|");
        row("two objects", "My sister/ gave/ me/ a nice present/ on my birthday.|");
        row("passive of feeling", "The students/ were/ surprised/ at the news.|");
        row("would like", "Would/ you/ like/ something/ to drink?|");
        row("let's", "Let's go shopping/ this afternoon.|");
        row("go fishing", "I/ often go fishing/ in the river/ with my father.|");
        row("quoted speech", "He/ said,/ \"I am tired.\"|");
        row("typographic quotes", "She/ said,/ “Let’s go.”|");
    }

    // The input is the row with its markers stripped. A row fails only if the chunker falls back
    // or changes the text; a different cut is printed and counted, and is judged over all rows in
    // boundaryAgreement.
    void textbookSentences()
    {
        QFETCH(QString, expected);
        const QString sentence = withoutMarkers(expected);
        const PhraseChunker::Cut cut = PhraseChunker::markUp(sentence);
        QVERIFY(cut.parsed);
        // Marking must only insert markers, so removing them has to give back the exact sentence,
        // spaces and punctuation included.
        QCOMPARE(withoutMarkers(cut.marked), sentence);
        const QSet<int> want = boundaries(expected);
        const QSet<int> got = boundaries(cut.marked);
        // The intersection counts the boundaries at the same offset in both cuts.
        m_agreeing += int((want & got).size());
        m_expected += int(want.size());
        m_found += int(got.size());
        if (want != got)
            qInfo("%s\n   got %s", qPrintable(expected), qPrintable(cut.marked));
    }

    // Boundaries that agree, over those the table and the chunker set: a missed cut and an
    // extra cut both count against it.
    void boundaryAgreement()
    {
        // With a filter that runs this slot alone, the counters stay zero; this check stops a
        // division by zero.
        QVERIFY(m_expected > 0);
        // With 100 expected, 90 found and 85 agreeing, share is 2 * 85 / 190 = 0.895, so the 0.9
        // check below fails.
        const double share = 2.0 * m_agreeing / (m_expected + m_found);
        qInfo("boundary agreement: %.1f %% (%d of %d expected, %d found)", 100 * share, m_agreeing,
            m_expected, m_found);
        QVERIFY2(share >= 0.9, qPrintable(QString::number(100 * share, 'f', 1)));
    }

    // Each sentence holds something that could break a naive cut or rebuild: a colon in a clock
    // time, a full stop in a title, quotes, several commas, a curly apostrophe, no closing
    // punctuation, a single word, or many clauses.
    void exactRebuild_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addRow("clock time") << QStringLiteral("The train leaves at 7:30 on weekdays.");
        QTest::addRow("title") << QStringLiteral("Mr. Brown teaches us music at school.");
        QTest::addRow("quotes") << QStringLiteral("She said, \"Let's go to the park.\"");
        QTest::addRow("commas") << QStringLiteral("Yes, I do, but my brother doesn't.");
        QTest::addRow("curly apostrophe") << QStringLiteral("I don’t know his name.");
        QTest::addRow("no closing punctuation") << QStringLiteral("I like apples");
        QTest::addRow("one word") << QStringLiteral("Hello.");
        QTest::addRow("long sentence")
            << QStringLiteral("My father, who works at a small bank near the station in our "
                              "town, usually comes home at seven in the evening, but yesterday "
                              "he came home very late because he had a lot of work to do.");
    }

    // Unlike textbookSentences, the sentence need not be parsed; the same rules hold for either
    // result.
    void exactRebuild()
    {
        QFETCH(QString, sentence);
        const PhraseChunker::Cut cut = PhraseChunker::markUp(sentence);
        QCOMPARE(withoutMarkers(cut.marked), sentence);
        QVERIFY(cut.marked.endsWith(QLatin1Char('|')));
        // With n slashes, the marked text has n + 1 pieces, and the head and the end leave n - 1
        // groups between them; "Do/ you/ like/ cats?|" has 3 slashes and so 2 middle groups, which
        // must not exceed Records::choiceCount.
        QVERIFY(cut.marked.count(QLatin1Char('/')) - 1 <= Records::choiceCount);
    }

    // Each sentence must defeat the parse: one is only repeated function words, the other is fifty
    // words, ten counted words repeated five times, with the trailing space trimmed before the
    // full stop.
    void fallback_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addRow("repeated function words") << QStringLiteral("of of of the the.");
        QTest::addRow("too long") << QStringLiteral("one two three four five six seven eight "
                                                    "nine ten ")
                                         .repeated(5)
                                         .trimmed()
                + QLatin1Char('.');
    }

    // A sentence that cannot be parsed still gets marked text that rebuilds it, but it never gets
    // reordering suggestions.
    void fallback()
    {
        QFETCH(QString, sentence);
        const PhraseChunker::Cut cut = PhraseChunker::markUp(sentence);
        QVERIFY(!cut.parsed);
        QCOMPARE(withoutMarkers(cut.marked), sentence);
        QVERIFY(cut.suggestions.isEmpty());
    }

    // The end button shows a phrase, never a lone full stop, also when the last phrase is one
    // of time or place that could change places with the one before it.
    void endHoldsPhrase_data()
    {
        // The wanted end may begin with a space because it is written as it sits in the sentence;
        // the check trims it.
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("end");
        QTest::addRow("object") << QStringLiteral("Do you like cats?") << QStringLiteral("cats?");
        QTest::addRow("quote") << QStringLiteral("He said, \"I am tired.\"")
                               << QStringLiteral(" \"I am tired.\"");
        QTest::addRow("clause") << QStringLiteral("I think that he is right.")
                                << QStringLiteral(" right.");
        QTest::addRow("a place that could move")
            << QStringLiteral("I met Ken yesterday at the station.")
            << QStringLiteral(" at the station.");
    }

    void endHoldsPhrase()
    {
        QFETCH(QString, sentence);
        QFETCH(QString, end);
        const QString marked = PhraseChunker::markUp(sentence).marked;
        // endsWith rather than a comparison, since the last piece may carry a leading space or
        // more words than the row names.
        QVERIFY2(pieces(marked).last().endsWith(end.trimmed()), qPrintable(marked));
        // A last piece of one character would be a lone "." or "?" on the end button.
        QVERIFY(pieces(marked).last().trimmed().size() > 1);
    }

    // The sentence offers more groups than fit, so the chunker must fill exactly
    // Records::choiceCount middle groups and no more.
    void mostSevenGroups()
    {
        const QString sentence = QStringLiteral(
            "Last Sunday my brother and I went to the big park near the river with our dog "
            "after lunch and played catch there for two hours in the sun.");
        const PhraseChunker::Cut cut = PhraseChunker::markUp(sentence);
        QCOMPARE(withoutMarkers(cut.marked), sentence);
        QCOMPARE(cut.marked.count(QLatin1Char('/')) - 1, Records::choiceCount);
    }

    // Each expected sentence moves only phrases of time or place among themselves; an empty list
    // means nothing may move: a single such phrase, one that sits in the end piece, or an object
    // or complement.
    void suggestions_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("time and clock time")
            << QStringLiteral("She leaves home every morning at 7:30 by bus.")
            << QStringList {QStringLiteral("She leaves home at 7:30 every morning by bus.")};
        QTest::addRow("day and place")
            << QStringLiteral("I met Ken yesterday at the station with my sister.")
            << QStringList {QStringLiteral("I met Ken at the station yesterday with my sister.")};
        QTest::addRow("the last phrase stays on the end button")
            << QStringLiteral("I met Ken yesterday at the station.") << QStringList();
        QTest::addRow("the ones before it move")
            << QStringLiteral("We played tennis in the park after school yesterday.")
            << QStringList {QStringLiteral("We played tennis after school in the park yesterday.")};
        QTest::addRow("object and complement stay")
            << QStringLiteral("The students were surprised at the news.") << QStringList();
        QTest::addRow("one adverbial")
            << QStringLiteral("She has just arrived at the airport.") << QStringList();
    }

    // Each suggestion is the same head, groups and end in another order.
    void suggestions()
    {
        // Checks the suggestions against the list, then checks each one against the cut: the same
        // head first, the same end last, and the middle groups in any order.
        QFETCH(QString, sentence);
        QFETCH(QStringList, expected);
        const PhraseChunker::Cut cut = PhraseChunker::markUp(sentence);
        QCOMPARE(cut.suggestions, expected);
        QStringList parts = pieces(cut.marked);
        const QString head = parts.takeFirst();
        const QString end = parts.takeLast();
        for (const QString &suggestion : cut.suggestions) {
            QVERIFY(suggestion.startsWith(head) && suggestion.endsWith(end));
            // What lies between head and end must be exactly the middle groups. Each group carries
            // its own leading space, so concatenating them gives the text with no extra
            // separators.
            QString between
                = suggestion.mid(head.size(), suggestion.size() - head.size() - end.size());
            for (const QString &group : std::as_const(parts)) {
                // Removing only the first occurrence means a group that appears twice in the cut
                // must appear twice in the suggestion, and the remainder must end up empty.
                const qsizetype at = between.indexOf(group);
                QVERIFY2(at >= 0, qPrintable(group));
                between.remove(at, group.size());
            }
            QVERIFY(between.isEmpty());
        }
    }

    // Eighty sentences alternate one that parses with one that falls back. Progress must never go
    // backwards, must always give the full total and must end at it. Each result must match a lone
    // markUp of the same sentence.
    void manyAtOnce()
    {
        QStringList sentences;
        for (int i = 0; i < 40; ++i)
            sentences << QStringLiteral("I met Ken yesterday at the station.")
                      << QStringLiteral("of of of the the.");
        qsizetype reported = 0;
        const QList<PhraseChunker::Cut> cuts
            = PhraseChunker::markUpAll(sentences, [&](qsizetype done, qsizetype total) {
                  QVERIFY(done >= reported && total == sentences.size());
                  reported = done;
              });
        QCOMPARE(reported, sentences.size());
        QCOMPARE(cuts.size(), sentences.size());
        for (qsizetype i = 0; i < cuts.size(); ++i) {
            QCOMPARE(cuts[i].marked, PhraseChunker::markUp(sentences[i]).marked);
            // The even indices hold the station sentence and the odd ones the repeated function
            // words, which fall back as in fallback().
            QCOMPARE(cuts[i].parsed, i % 2 == 0);
        }
    }
};

// Only a core application is created; the chunker needs no widgets.
QTEST_GUILESS_MAIN(PhraseChunksTest)
#include "tst_phrasechunks.moc"
