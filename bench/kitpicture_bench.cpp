// The kit picture of the More Settings window, painted into a 400 x 400
// image as the screen would take it:
//
// - AfterSlider: a classic slider moved (the small wheel, as on the main
//   window) and the picture painted again, on a circle, a racetrack and a
//   star; the outline is kept, so this is what a person dragging a slider
//   waits for each step. It must stay well inside one frame (16 ms).
// - AfterPieceChange: a setting of the piece changed (the racetrack's
//   straight sides), its outline built again and painted.

#include "DesignDocument.h"
#include "KitPicture.h"

#include <QApplication>
#include <QImage>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

using namespace rsx;

class NoQuestions : public Questions {
public:
    MsgAnswer message(const MessageRequest &) override { return MsgAnswer::Ok; }
};

PieceSettings pieceOf(int form)
{
    PieceSettings piece;
    piece.form = static_cast<PieceForm>(form);
    if (piece.form == PieceForm::Polygon) {
        piece.sides = 7;
        piece.pull = 80;
    }
    if (piece.form != PieceForm::Circle)
        piece.turn = 30;
    return piece;
}

void BM_KitPictureAfterSlider(benchmark::State &state)
{
    NoQuestions questions;
    DesignDocument document(questions, DesignDocument::Keeps::NothingButNow);
    DesignExtras extras;
    extras.piece = pieceOf(static_cast<int>(state.range(0)));
    document.setExtras(extras);
    FieldValue large;
    large.number = 150;
    document.applyField(Field::LargeWheel, large);
    KitPicture picture(document);
    picture.resize(400, 400);
    QImage frame(400, 400, QImage::Format_ARGB32_Premultiplied);
    const int builds = picture.outlineBuilds();
    int small = 20;
    for (auto _ : state) {
        FieldValue v;
        v.number = small;
        document.applyField(Field::SmallWheel, v);
        picture.render(&frame);
        small = small == 80 ? 20 : small + 1;
    }
    if (picture.outlineBuilds() != builds)
        state.SkipWithError("the outline was built again for a slider");
}

void BM_KitPictureAfterPieceChange(benchmark::State &state)
{
    NoQuestions questions;
    DesignDocument document(questions, DesignDocument::Keeps::NothingButNow);
    KitPicture picture(document);
    picture.resize(400, 400);
    QImage frame(400, 400, QImage::Format_ARGB32_Premultiplied);
    DesignExtras extras;
    extras.piece.form = PieceForm::Racetrack;
    int straight = 0;
    for (auto _ : state) {
        extras.piece.straight = straight;
        document.setExtras(extras);
        picture.render(&frame);
        straight = straight == 400 ? 0 : straight + 1;
    }
}

// 0 circle, 1 racetrack, 3 polygon (a star)
BENCHMARK(BM_KitPictureAfterSlider)
    ->Arg(0)
    ->Arg(1)
    ->Arg(3)
    ->ArgName("form")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitPictureAfterPieceChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    rsxbench::useOffscreenByDefault();
    QApplication app(argc, argv);
    return rsxbench::runBenchmarks(argc, argv);
}
