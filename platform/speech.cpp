// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "speech.h"

#include <QCoreApplication>
#include <QTextToSpeech>
#include <QTimer>

namespace {
std::function<void(const QString &, Speech::Rate)> &speaker()
{
    static std::function<void(const QString &, Speech::Rate)> instance;
    return instance;
}

constexpr double kSlowRate = -0.4;

// Qt 6.4's flite plugin cuts a sentence off as soon as it is synthesised when flite ends it with
// an empty piece of sound (it does so when the sentence's frame count falls on its streaming
// boundary): the plugin takes the write of zero bytes for a broken stream and stops. The sentence
// is silent every time it is said at that speed. Each further try says it a little slower, which
// changes the frame count; 1 % of the speed cannot be heard.
constexpr int kTries = 4;
constexpr double kRateStep = -0.005;
// How long a try may take to start speaking before it counts as failed too.
constexpr int kRetryAnswerMs = 3000;

struct Engine
{
    bool tried = false;
    QTextToSpeech *speech = nullptr; // owned by the application, which outlives every use
    QString sentence; // the sentence under way, to be said again if the engine cuts it off
    double rate = 0.0;
    int tries = 0;
    bool retrying = false; // between the cut and the next try, the sentence still counts as spoken
};

Engine &madeEngine()
{
    static Engine engine;
    return engine;
}

void speak(Engine &made)
{
    made.speech->setRate(made.rate + kRateStep * made.tries);
    made.speech->say(made.sentence);
}

void sayAgainIfCut(Engine &made)
{
    if (made.sentence.isEmpty() || ++made.tries >= kTries) {
        made.sentence.clear();
        made.retrying = false;
        return;
    }
    made.retrying = true;
    // Not from inside the engine's report of its error: the plugin is still tearing down its
    // sound output then, and a new sentence started there may find it half gone.
    QTimer::singleShot(0, made.speech, [&made] {
        if (made.retrying)
            speak(made);
    });
    // An engine that neither speaks nor fails again must not leave the sentence counted as
    // spoken for ever.
    const int attempt = made.tries;
    QTimer::singleShot(kRetryAnswerMs, made.speech, [&made, attempt] {
        if (made.retrying && made.tries == attempt) {
            made.retrying = false;
            made.sentence.clear();
        }
    });
}

// flite speaks English offline and needs no desktop service; any other engine will do too.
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
                [&made] { sayAgainIfCut(made); });
            QObject::connect(made.speech, &QTextToSpeech::stateChanged, made.speech,
                [&made](QTextToSpeech::State state) {
                    if (state == QTextToSpeech::Speaking)
                        made.retrying = false;
                });
        }
    }
    return made.speech;
}
} // namespace

namespace Speech {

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

void say(const QString &sentence, Rate rate)
{
    if (speaker()) {
        speaker()(sentence, rate);
        return;
    }
    if (!unavailableReason().isEmpty())
        return;
    Engine &made = madeEngine();
    made.speech->stop();
    made.sentence = sentence;
    made.rate = rate == Rate::Slow ? kSlowRate : 0.0;
    made.tries = 0;
    made.retrying = false;
    speak(made);
}

void stop()
{
    if (speaker()) {
        speaker()(QString(), Rate::Normal);
        return;
    }
    // Nothing to cut off if no sentence was ever spoken: no engine is made for it.
    Engine &made = madeEngine();
    made.sentence.clear();
    made.retrying = false;
    if (made.speech)
        made.speech->stop();
}

State state()
{
    QTextToSpeech *speech = engine();
    if (madeEngine().retrying)
        return State::Speaking;
    if (!speech || speech->state() == QTextToSpeech::Error)
        return State::Unavailable;
    return speech->state() == QTextToSpeech::Speaking ? State::Speaking : State::Ready;
}

SeamRestorer setSpeaker(std::function<void(const QString &, Rate)> newSpeaker)
{
    return SeamRestorer::replace(speaker(), std::move(newSpeaker));
}

} // namespace Speech
