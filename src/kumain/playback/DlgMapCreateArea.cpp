/*
 * Lets the user draw a named area on a map plot by clicking its corners, and stores it in the
 * settings file. `EditAreas` runs a modal dialog, which loads the stored areas once and shares
 * them with its canvas. The canvas paints them as a backdrop and holds the corners being drawn.
 * Choosing a stored name copies its corners to the canvas, so an area can be changed and saved
 * again under its name. Nothing is written until `Save` has passed all its checks.
 */
#include <algorithm>

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "DKuPublicView/ThemeApiEx.h"
#include "kumain/frame/Widgets.h"
#include "kumain/playback/PlaybackMap.h"
#include "pavlune/qt/Convert.h"
#include "registry/DVRObject.h"

namespace {

// Fewer corners would enclose no area.
constexpr std::size_t kFewestCorners = 3;
constexpr int kWindowMargin = 16;
/// It ends a name in the search dialog's list of areas.
constexpr const char* kForbiddenInName = ";";

/// A plot on which each click adds a corner.
class CAreaCanvas final : public CTrackPlot {
public:
    // Only a reference is kept, so the dialog's areas must be there whenever the canvas paints.
    explicit CAreaCanvas(const MapAreas& stored) : m_stored(stored) {
        setObjectName("Corners");
        setAccessibleName(ThemeText("MapArea_Corners"));
        setCursor(Qt::CrossCursor);
    }

    const std::vector<SGpsPoint>& GetCorners() const { return m_corners; }
    void SetCorners(std::vector<SGpsPoint> corners) {
        m_corners = std::move(corners);
        update();
    }
    void RemoveLastCorner() {
        if (!m_corners.empty()) {
            m_corners.pop_back();
            update();
        }
    }

private:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            // Corners are kept as positions on the map, not as pixels, so they still fit after the
            // plot is resized.
            m_corners.push_back(ToGps(event->position()));
            update();
        }
    }

    void PaintOverlay(QPainter& painter) override {
        // The stored areas come first, so that the one being drawn lies on top. A stored area that
        // is being changed shows twice: in its old shape and in its new one.
        for (const auto& [name, corners] : m_stored) {
            PaintArea(painter, corners, palette().color(QPalette::Mid));
        }
        PaintArea(painter, m_corners, palette().color(QPalette::Highlight));
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().highlight());
        for (const SGpsPoint& corner : m_corners) {
            painter.drawEllipse(ToPixel(corner), 4, 4);
        }
    }

    const MapAreas& m_stored;
    std::vector<SGpsPoint> m_corners;
};

/// What the playback page shows, to draw by.
Track FindShownTrack() {
    // The first visible playback map supplies the track; hidden ones are passed over, and without
    // any the plot gets an empty track.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* map = dynamic_cast<CPlaybackMap*>(widget); map && map->isVisible()) {
            return map->GetTrack();
        }
    }
    return {};
}

class CAreaDialog final : public QDialog {
public:
    CAreaDialog(const CString& settingsPath, const SMapViewport& viewport)
        : QDialog(QApplication::activeWindow()), m_settings(settingsPath) {
        setObjectName("CDlgMapCreateArea");
        setWindowTitle(ThemeText("MapArea_Title"));
        m_canvas->SetTrack(FindShownTrack());
        m_canvas->SetViewport(viewport);
        m_name->setObjectName("Name");
        m_name->setAccessibleName(ThemeText("Sys_Name"));
        m_name->setEditable(true);
        // The box would otherwise complete a typed name to a stored one, and Enter would add the
        // typed text to the list.
        m_name->setCompleter(nullptr);
        m_name->setInsertPolicy(QComboBox::NoInsert);
        // Leaving the box would choose the area whose name was typed, and so drop what has been drawn.
        disconnect(m_name->lineEdit(), &QLineEdit::editingFinished, m_name, nullptr);
        for (const auto& [name, corners] : m_stored) {
            m_name->addItem(ToQt(name));
        }
        // Adding the first item made it the current one. This undoes that before the signal is
        // connected, so the dialog opens with no name and no corners.
        m_name->setCurrentIndex(-1);
        // `SetCorners` takes a copy, so clicks and Undo leave the stored area as it was. Corners
        // drawn before the choice are replaced.
        connect(m_name, &QComboBox::currentIndexChanged, this,
                [this](int index) { m_canvas->SetCorners(m_stored[FromQt(m_name->itemText(index))]); });
        LayOut();
    }

private:
    void LayOut() {
        auto* nameRow = new QHBoxLayout;
        nameRow->addWidget(new QLabel(ThemeText("Sys_Name")));
        nameRow->addWidget(m_name, 1);

        auto* buttons = new QHBoxLayout;
        const auto addButton = [&](const char* name, const char* textKey, auto action) {
            auto* button = new QPushButton(ThemeText(textKey));
            button->setObjectName(name);
            // Enter in the name box thus saves.
            button->setDefault(button->objectName() == "Ok");
            connect(button, &QPushButton::clicked, this, action);
            buttons->addWidget(button);
        };
        addButton("Undo", "MapArea_Undo", [this] { m_canvas->RemoveLastCorner(); });
        buttons->addStretch();
        addButton("Ok", "Sys_Ok", [this] { Save(); });
        addButton("Cancel", "Sys_Cancel", [this] { reject(); });

        auto* window = new QVBoxLayout(this);
        window->setContentsMargins(kWindowMargin, kWindowMargin, kWindowMargin, kWindowMargin);
        window->addWidget(MakeHint(ThemeText("MapArea_Hint")));
        window->addLayout(nameRow);
        window->addWidget(m_canvas, 1);
        window->addLayout(buttons);
        resize(640, 560);
    }

    // The checks run in order and the first that fails shows its message and leaves the dialog
    // open with the drawing intact. The write is tried last, and only its success closes the
    // dialog.
    void Save() {
        const CString name = FromQt(m_name->currentText().trimmed());
        const CString label = GetThemeText("Sys_Name");
        const std::vector<SGpsPoint>& corners = m_canvas->GetCorners();
        const auto isNamed = [&](const auto& area) { return area.first.CompareNoCase(name) == 0; };
        // The index stays while the text is edited, so the text is compared too. Choosing "Yard"
        // and leaving the name replaces that area; changing it to "Dock" saves a new one beside
        // it. Typing "yard" without choosing is refused, because names are compared without case,
        // so no area is overwritten unseen.
        const bool isChosen = m_name->currentIndex() >= 0 && m_name->itemText(m_name->currentIndex()) == ToQt(name);
        if (name.IsEmpty()) {
            ShowThemeMessageBox(GetThemeText("Sys_CannotNull") + " " + label);
        } else if (name.FindOneOf(kForbiddenInName) >= 0) {
            ShowThemeMessageBox(FormatText(GetThemeText("Sys_InputExcept"), label, kForbiddenInName));
        } else if (!isChosen && std::ranges::any_of(m_stored, isNamed)) {
            ShowThemeMessageBox(GetThemeText("Sys_NameExists"));
        } else if (corners.size() < kFewestCorners) {
            ShowThemeMessageBox(GetThemeText("MapArea_TooFewCorners"));
        } else if (!m_settings.SetData(kMapAreaSection, name, FormatAreaText(corners))) {
            ShowThemeMessageBox(GetThemeText("Sys_OperationFaild"));
        } else {
            accept();
        }
    }

    // The order of these members matters: the areas are read from the settings, and the canvas is
    // given the areas. The two widgets start without a parent and come to belong to the dialog in
    // `LayOut`.
    CFIniFile m_settings;
    MapAreas m_stored = LoadMapAreas(m_settings);
    QComboBox* m_name = new QComboBox;
    CAreaCanvas* m_canvas = new CAreaCanvas(m_stored);
};

class CDlgMapCreateArea final : public CDVRObject<CDlgMapCreateArea, IDVRObject>, public IDlgMapCreateArea {
public:
    // Returns the dialog's result: 1 (`Accepted`) once an area has been saved, 0 (`Rejected`) if
    // the user cancels.
    int EditAreas(CString settingsPath, double longitude, double latitude, int zoom) override {
        return CAreaDialog(settingsPath, {{longitude, latitude}, static_cast<double>(zoom)}).exec();
    }
};

IDVRClassObjectImp<CDlgMapCreateArea> g_areaEditor("CDlgMapCreateArea");

}  // namespace
