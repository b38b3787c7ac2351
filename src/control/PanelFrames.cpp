#include <initializer_list>

#include "control/ctlScriven2.h"
#include "platform/dom/Range.h"
#include "platform/host/ControlSite.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "properties/PropertyStore.h"
#include "properties/SwitchTests.h"

namespace scriven {

namespace {

// The panels' design: their height, the caption bar's height and its close button's width; the gap between
// the surface and the caption bar, and between the caption bar and the panel; the panel's indent.
constexpr int panelHeight = 960;
constexpr int frameLabelHeight = 285;
constexpr int closeButtonWidth = 735;
constexpr int frameGap = 70;
constexpr int labelGap = 35;
constexpr int panelIndent = 50;

} // namespace

void ctlScriven2::designPanelFrames()
{
    for (PanelControl* panel : std::initializer_list<PanelControl*>{&ctlImageProperties1, &ctlHrProperties1,
                                                                    &ctlCellProperties1, &ctlTableProperties1}) {
        ControlSite& panelSite = partSite(*panel);
        panelSite.setVisible(false);
        panelSite.setHeight(panelHeight);
        panel->followExtender();
    }
    txtFrameLabel.setVisible(false);
    txtFrameLabel.setHeight(frameLabelHeight);
    btnCloseFrames.setCaption("Close");
    btnCloseFrames.setVisible(false);
    btnCloseFrames.move(0, 0, closeButtonWidth, frameLabelHeight);
}

void ctlScriven2::showFrame(PanelControl& frame, const std::string& caption)
{
    trap(ui_.log(), "showFrame", [&] {
        const int H = DHTMLSafe1.height();
        const int T = DHTMLSafe1.top();
        ControlSite& frameSite = partSite(frame);
        state_.currentFrame = &frame;

        if (!frameSite.visible()) {
            txtFrameLabel.setText(caption);
            const int labelTop = T + H - frameSite.height() - txtFrameLabel.height() - frameGap;
            txtFrameLabel.setTop(labelTop);
            frameSite.setTop(labelTop + txtFrameLabel.height() + labelGap);
            if (!viewTabsRemoved(ui_.state<PropertyStore>())) {
                txtFrameLabel.setLeft(TabStrip1.clientLeft());
                txtFrameLabel.setWidth(TabStrip1.clientWidth());
                frameSite.setLeft(TabStrip1.clientLeft() + panelIndent);
                frameSite.setWidth(TabStrip1.clientWidth() - panelIndent);
            } else {
                txtFrameLabel.setLeft(0);
                txtFrameLabel.setWidth(window_.width());
                frameSite.setLeft(panelIndent);
                frameSite.setWidth(window_.width() - panelIndent);
            }
            btnCloseFrames.setTop(labelTop);
            btnCloseFrames.setLeft(txtFrameLabel.left() + txtFrameLabel.width() - btnCloseFrames.width());
            btnCloseFrames.setVisible(true);
            DHTMLSafe1.setHeight(H - frameSite.height() - txtFrameLabel.height() - frameGap);
            txtFrameLabel.setVisible(true);
            frameSite.setVisible(true);
            frame.followExtender();
        }

        std::shared_ptr<Element> element = selectionElement();
        std::string html = element->outerHTML();
        if (html != state_.frameElementHTML) {
            state_.frameElementHTML = std::move(html);
            frame.setProperties();
        }
        state_.frameSourceIndex = element->sourceIndex();
        element->scrollIntoView();
    });
}

void ctlScriven2::hideAllFrames()
{
    trap(ui_.log(), "hideAllFrames", [&] {
        for (PanelControl* frame : {static_cast<PanelControl*>(&ctlImageProperties1),
                                    static_cast<PanelControl*>(&ctlHrProperties1),
                                    static_cast<PanelControl*>(&ctlTableProperties1),
                                    static_cast<PanelControl*>(&ctlCellProperties1)}) {
            if (partSite(*frame).visible())
                hideFrame(*frame);
        }
        state_.frameSourceIndex = -1;
        state_.frameElementHTML.clear();
    });
}

void ctlScriven2::hideFrame(PanelControl& frame)
{
    trap(ui_.log(), "hideFrame", [&] {
        txtFrameLabel.setVisible(false);
        btnCloseFrames.setVisible(false);
        partSite(frame).setVisible(false);
        frame.followExtender();
        // The surface gets back what the opening took, and no more when a layout gave it its whole height.
        DHTMLSafe1.setHeight(surfaceWholeHeight());
    });
}

void ctlScriven2::btnCloseFrames_Click()
{
    trap(ui_.log(), "btnCloseFrames_Click", [&] { hideAllFrames(); });
}

} // namespace scriven
