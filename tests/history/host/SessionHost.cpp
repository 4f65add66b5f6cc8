// The real main window keeping its session, driven by itself.
//
//   rosetrix-session-host run SEED   draws, clears, changes the background and
//                                    undoes at random until it is killed;
//                                    prints "step SERIAL HASH" after each step
//                                    and "saved STEPS" whenever the session on
//                                    disk covers STEPS steps
//   rosetrix-session-host restore    answers Yes to every question, prints
//                                    "asked PROMPT" for each and
//                                    "restored SERIAL HASH" (SERIAL -1: none)
//
// HASH is the SHA-256 of the canvas's pixels. The state folder is
// $XDG_STATE_HOME's, which the test points at a folder of its own.

#include "FieldValues.h"
#include "Form1.h"
#include "SessionKeeper.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QTimer>

#include <cstdio>

namespace {

class Answers : public rsx::Dialogs {
public:
    rsx::MsgAnswer message(const rsx::MessageRequest &request) override
    {
        std::printf("asked %s\n", qPrintable(request.prompt));
        std::fflush(stdout);
        return request.buttons == rsx::MsgButtons::Ok ? rsx::MsgAnswer::Ok : rsx::MsgAnswer::Yes;
    }
    std::optional<rsx::ColourValue> chooseColour(rsx::ColourValue initial) override
    {
        return initial;
    }
    std::optional<QString> saveFileName(const rsx::FileRequest &) override { return std::nullopt; }
    std::optional<QString> openFileName(const rsx::FileRequest &) override { return std::nullopt; }
};

QByteArray canvasHash(const rsx::Form1 &form)
{
    const QImage &image = form.document().canvas().image();
    return QCryptographicHash::hash(QByteArrayView(image.constBits(), image.sizeInBytes()),
                                    QCryptographicHash::Sha256)
        .toHex();
}

using rsxtest::number;

void randomStep(rsx::Form1 &form, QRandomGenerator &random)
{
    switch (random.bounded(8)) {
    case 0:
        form.document().changeBackground(rsx::ColourValue(random.bounded(0x1000000)));
        return;
    case 1:
        form.clearMenuClicked();
        return;
    case 2:
        form.undoClicked();
        return;
    default:
        break;
    }
    const int large = 30 + random.bounded(150);
    form.document().applyField(rsx::Field::LargeWheel, number(large));
    const auto [low, high] = form.document().range(rsx::Field::SmallWheel);
    form.document().applyField(rsx::Field::SmallWheel,
                               number(low + random.bounded(high - low + 1)));
    // Now and then a short series, so that kills land inside runs too.
    form.document().applyField(rsx::Field::AutoRotate, number(random.bounded(3) == 0 ? 1 : 0));
    form.document().applyField(rsx::Field::RotateDegree, number(10 + random.bounded(40)));
    form.drawdesign();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2)
        return 2;
    Answers answers;
    rsx::Form1 form;
    form.setDialogs(&answers);
    form.show();
    form.setKeepsSession(true);

    if (args[1] == QLatin1String("restore")) {
        const rsx::HistoryStore &history = form.document().history();
        const long long serial =
            history.current() < 0 ? -1 : (long long)history.at(history.current()).serial;
        std::printf("restored %lld %s\n", serial, canvasHash(form).constData());
        return 0;
    }

    QRandomGenerator random(args.value(2).toUInt());
    form.document().sessionKeeper()->setWrittenHandler([](std::uint64_t steps) {
        std::printf("saved %llu\n", (unsigned long long)steps);
        std::fflush(stdout);
    });
    QTimer::singleShot(0, &form, [&] {
        for (;;) {
            randomStep(form, random);
            const rsx::HistoryStore &history = form.document().history();
            if (history.current() < 0)
                continue;
            std::printf("step %llu %s\n", (unsigned long long)history.at(history.current()).serial,
                        canvasHash(form).constData());
            std::fflush(stdout);
        }
    });
    return QApplication::exec();
}
