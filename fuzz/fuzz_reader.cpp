// Feeds arbitrary bytes to the parameter file reader. Besides crashes and
// undefined behaviour it checks that a file the reader takes is sound: its
// drawing mode is one of the three, Load's check on a copy of the panel finds
// exactly the step that applying it stops at, and its values survive being
// written and read again unchanged.
#include "ApplyOrder.h"
#include "FuzzExpect.h"
#include "PanelModel.h"
#include "ParameterReader.h"
#include "ParameterWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using rsx::fuzz::expect;

namespace {

// Passes only when every byte is ASCII, each CR is followed by LF and each LF follows a CR, so
// line ends come only as CR LF pairs. Counting the CRs then gives the lines, which must be exactly
// ten, and the final CR LF means nothing trails the last line.
void checkWritten(const std::string &file)
{
    std::size_t lines = 0;
    for (std::size_t i = 0; i < file.size(); ++i) {
        const auto b = static_cast<unsigned char>(file[i]);
        expect(b < 128, "the writer writes ASCII only");
        if (b == '\r') {
            expect(i + 1 < file.size() && file[i + 1] == '\n', "a CR is followed by LF");
            ++lines;
        } else if (b == '\n') {
            expect(i > 0 && file[i - 1] == '\r', "a LF follows a CR");
        }
    }
    expect(lines == 10 && file.size() >= 2 && file.compare(file.size() - 2, 2, "\r\n") == 0,
           "ten lines, each ended by CR LF");
}

// Applying needs a canvas; this one does nothing, so the check touches no picture.
struct NoCanvas : rsx::LoadCanvas {
    void clearWithUndo() override {}
    void offerBackground(rsx::ColourValue) override {}
};

void checkAccepted(const rsx::LoadedDesign &d, const rsx::PanelModel &panel)
{
    expect(rsx::drawingModeOf(d.values.text(rsx::Field::DrawingMode)) != rsx::DrawingMode::Other,
           "the drawing mode is one of the three");
    if (!d.isOldVersion())
        expect(d.values[rsx::Field::Division] >= 1, "division is at least 1");

    const auto refused = panel.firstRefusedStep(d);
    // Applying works on a copy, leaving the shared static panel as it was for the next panel and
    // the next input.
    rsx::PanelModel applied(panel);
    NoCanvas canvas;
    const auto stopped = applied.applyLoaded(d, canvas);
    expect(bool(refused) == bool(stopped), "the check on a copy agrees with applying");
    if (refused) {
        const rsx::ApplyStep &s = refused->step;
        // Both results name the step by its step, field and index, and all three must match.
        expect(s.step == stopped->step.step && s.field == stopped->step.field &&
                   s.index == stopped->step.index,
               "the check on a copy finds the step applying stops at");
        expect(s.value < refused->lowest || s.value > refused->highest,
               "a refused value lies outside its control's range");
    } else {
        // Run against both panels, one already moved to 50, this catches a wheel left at the
        // panel's value instead of the file's.
        expect(applied.field(rsx::Field::LargeWheel).number == d.values[rsx::Field::LargeWheel],
               "a design taken whole sets the large wheel");
    }

    int lastStep = 0;
    for (const rsx::ApplyStep &s : rsx::applyOrder(d)) {
        expect(s.step >= lastStep, "the apply steps come in order");
        lastStep = s.step;
        // A valueNumber of 0 is exempt; any other is an index into d.read that must be marked as
        // read.
        expect(s.valueNumber == 0 || d.read[static_cast<std::size_t>(s.valueNumber)],
               "a step's source value was read");
    }

    // The round trip: the writer must accept the values and write them in its fixed form, and the
    // reader must take that file back as version 2.5 with equal values.
    expect(rsx::unwritableReason(d.values).empty(), "what the reader takes the writer can store");
    const std::string written = rsx::formatParameters(d.values);
    checkWritten(written);
    const rsx::LoadResult again = rsx::readParameters(written);
    expect(again.ok(), "a written file loads");
    expect(again.design->version == rsx::FileVersion::V2_5, "a written file is of version 2.5");
    expect(again.design->values == d.values, "values survive writing and reading");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view file(reinterpret_cast<const char *>(data), size);
    // The panel at start-up, and one whose large wheel has been moved.
    static const rsx::PanelModel startUp;
    static const rsx::PanelModel moved = [] {
        rsx::PanelModel p;
        p.setSliderValue(rsx::Field::LargeWheel, 50);
        return p;
    }();
    const rsx::LoadResult r = rsx::readParameters(file);
    if (r.ok()) {
        for (const rsx::PanelModel *panel : {&startUp, &moved})
            checkAccepted(*r.design, *panel);
    } else {
        expect(!r.problem.empty(), "a refused file says why");
    }
    return 0;
}
