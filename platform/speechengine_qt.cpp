// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// The speech engine where Qt TextToSpeech is built: flite speaks English offline and needs no
// desktop service; any other engine will do too.
#include "speechengine.h"

#include <QCoreApplication>
#include <QTextToSpeech>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

// Qt 6.4's flite plugin cuts a sentence off as soon as it is synthesised when flite ends it with
// an empty piece of sound (it does so when the sentence's frame count falls on its streaming
// boundary): the plugin takes the write of zero bytes for a broken stream and stops. The sentence
// is silent every time it is said at that speed. Each further try says it a little slower, which
// changes the frame count; 1 % of the speed cannot be heard.
constexpr int kTries = 4;
constexpr double kRateStep = -0.005;
// How long a cut sentence may take to be given up by the engine and spoken again before it
// counts as failed too.
constexpr int kRetryAnswerMs = 3000;

struct Engine
{
    bool tried = false;
    QTextToSpeech *speech = nullptr; // owned by the application, which outlives every use
    QString sentence; // the sentence under way, to be said again if the engine cuts it off
    double rate = 0.0;
    bool japanese = false; // in the Japanese voice
    bool spokenJapanese = false; // the locale the engine was last set to
    std::vector<std::pair<QString, Speech::Rate>> after; // sayAfter()'s sentences, in order
    int tries = 0;
    bool retrying = false; // between the cut and the next try, the sentence still counts as spoken
    bool awaitingStop = false; // cut, but the engine has not yet let go of the failed try
    bool starting = false; // handed to the engine, which has not yet begun to speak it
};

Engine &madeEngine()
{
    static Engine engine;
    return engine;
}

QLocale japaneseLocale(const QTextToSpeech &speech)
{
    for (const QLocale &locale : speech.availableLocales()) {
        if (locale.language() == QLocale::Japanese)
            return locale;
    }
    return QLocale::c();
}

void speak(Engine &made)
{
    if (made.japanese != made.spokenJapanese) {
        made.spokenJapanese = made.japanese;
        made.speech->setLocale(made.japanese ? japaneseLocale(*made.speech)
                                             : QLocale(QLocale::English, QLocale::UnitedStates));
    }
    made.speech->setRate(made.rate + kRateStep * made.tries);
    made.speech->say(made.sentence);
}

void noteCut(Engine &made)
{
    if (made.sentence.isEmpty() || ++made.tries >= kTries) {
        made.starting = false;
        made.sentence.clear();
        made.retrying = false;
        made.awaitingStop = false;
        return;
    }
    made.retrying = true;
    made.awaitingStop = true;
    // An engine that neither gives the failed try up nor speaks the next one must not leave the
    // sentence counted as spoken for ever.
    const int attempt = made.tries;
    QTimer::singleShot(kRetryAnswerMs, made.speech, [&made, attempt] {
        if (made.retrying && made.tries == attempt) {
            made.retrying = false;
            made.awaitingStop = false;
            made.sentence.clear();
        }
    });
}

// The plugin reports the cut before its own thread has finished the failed try; a sentence
// handed to it then ran inside the dying one, which tore down the new try's sound output (the
// sentence fell silent halfway) or crashed. Its report of being stopped comes after the teardown.
void sayAgainOnceStopped(Engine &made)
{
    if (!made.awaitingStop)
        return;
    made.awaitingStop = false;
    QTimer::singleShot(0, made.speech, [&made] {
        if (made.retrying)
            speak(made);
    });
}

QTextToSpeech *engine()
{
    Engine &made = madeEngine();
    if (!made.tried) {
        made.tried = true;
        const QStringList engines = QTextToSpeech::availableEngines();
        if (!engines.isEmpty()) {
            const QString name
                = engines.contains(QStringLiteral("flite")) ? QStringLiteral("flite") : QString();
            made.speech = new QTextToSpeech(name, QCoreApplication::instance());
            // The sentences are English.
            made.speech->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
            QObject::connect(made.speech, &QTextToSpeech::errorOccurred, made.speech,
                [&made] { noteCut(made); });
            QObject::connect(made.speech, &QTextToSpeech::stateChanged, made.speech,
                [&made](QTextToSpeech::State state) {
                    if (state == QTextToSpeech::Speaking)
                        made.retrying = made.starting = false;
                    else if (state == QTextToSpeech::Ready)
                        sayAgainOnceStopped(made);
                    // The Ready of the sentence before, cut off, must not start the next one.
                    if (state == QTextToSpeech::Ready && !made.retrying && !made.starting
                        && !made.after.empty()) {
                        const auto [sentence, rate] = made.after.front();
                        made.after.erase(made.after.begin());
                        Speech::say(sentence, rate);
                    }
                });
        }
    }
    return made.speech;
}

void start(Engine &made, const QString &sentence, double rate, bool japanese)
{
    made.after.clear();
    made.speech->stop();
    made.sentence = sentence;
    made.rate = rate;
    made.japanese = japanese;
    made.tries = 0;
    made.retrying = false;
    made.awaitingStop = false;
    made.starting = true;
    speak(made);
}
} // namespace

namespace SpeechEngine {

QString unavailableReason()
{
    QTextToSpeech *speech = engine();
    if (!speech)
        return QStringLiteral(
            "読み上げのエンジンがありません (qt6-speech-flite-plugin を入れてください)");
    if (speech->state() == QTextToSpeech::Error)
        return QStringLiteral("読み上げのエンジンが使えません: %1").arg(speech->errorString());
    return {};
}

void say(const QString &sentence, double rate, bool japanese)
{
    start(madeEngine(), sentence, rate, japanese);
}

bool busy()
{
    return state() == Speech::State::Speaking || madeEngine().starting;
}

void sayAfter(const QString &sentence, Speech::Rate rate)
{
    madeEngine().after.emplace_back(sentence, rate);
}

bool hasJapaneseVoice()
{
    const QTextToSpeech *speech = engine();
    return speech && japaneseLocale(*speech) != QLocale::c();
}

void stop()
{
    // Nothing to cut off if no sentence was ever spoken: no engine is made for it.
    Engine &made = madeEngine();
    made.after.clear();
    made.starting = false;
    made.sentence.clear();
    made.retrying = false;
    made.awaitingStop = false;
    if (made.speech)
        made.speech->stop();
}

Speech::State state()
{
    QTextToSpeech *speech = engine();
    if (madeEngine().retrying)
        return Speech::State::Speaking;
    if (!speech || speech->state() == QTextToSpeech::Error)
        return Speech::State::Unavailable;
    return speech->state() == QTextToSpeech::Speaking ? Speech::State::Speaking
                                                      : Speech::State::Ready;
}

} // namespace SpeechEngine
