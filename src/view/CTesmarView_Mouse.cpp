// The view's side of the mouse: it forwards the events to the tools
// (CArrowTool, CCrossTool, CPanTool), toggles with the right button in every
// tool, and writes the status readouts of every movement.

#include <QCursor>
#include <QGuiApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "CCrossTool.h"
#include "CTesmarDoc.h"
#include "CTesmarView.h"
#include "CViewTool.h"

namespace {

// Where each cursor points, in its 32x32 image: the open and the closed hand
// at the middle of the palm, the magnifier at the centre of its lens.
QPoint CursorHotSpot(int id)
{
    return id == CTesmarView::kCursorMagnifier ? QPoint(12, 12) : QPoint(16, 17);
}

// Whether the window system takes a cursor's hot spot in the pixels of its
// image rather than in client pixels: Qt's X11 platform hands it to the
// server as given, so on a scaled screen it must be scaled here (seen under
// Xvfb at 200 %: a 64x64 image with the hot spot left at 12,12).
bool HotSpotInImagePixels()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The tools' own cursors, drawn from the resources at 32x32 client pixels in
// the screen's own pixels (64x64 at 200 %) so that they stay sharp there.
QCursor LoadCursor(int id, qreal ratio)
{
    QSvgRenderer svg(QStringLiteral(":/tesmar/cursors/%1.svg").arg(id));
    const int side = static_cast<int>(std::ceil(32 * ratio));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    svg.render(&painter, QRectF(0, 0, side, side));
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    const QPoint hot = HotSpotInImagePixels() ? (QPointF(CursorHotSpot(id)) * ratio).toPoint() : CursorHotSpot(id);
    return QCursor(pixmap, hot.x(), hot.y());
}

}  // namespace

static void InitViewResources()
{
    // A static library's resources are linked in only when something names
    // them.
    Q_INIT_RESOURCE(view_resources);
}

QCursor CTesmarView::ResourceCursor(int id) const
{
    // Loaded once per view, on first use (a pixmap needs the application),
    // and again when the view moves to a screen of another scale.
    const qreal ratio = devicePixelRatioF();
    if (m_toolCursors.empty() || ratio != m_cursorRatio) {
        m_toolCursors.clear();
        m_cursorRatio = ratio;
        static bool resourcesLinked = false;
        if (!resourcesLinked) {
            InitViewResources();
            resourcesLinked = true;
        }
        for (const int resource : {kCursorHand, kCursorMagnifier, kCursorGrab})
            m_toolCursors.push_back(LoadCursor(resource, ratio));
    }
    return m_toolCursors[static_cast<std::size_t>(id - kCursorHand)];
}

CViewTool* CTesmarView::CurrentToolObject() const
{
    return m_nTool >= 0 && m_nTool < int(m_tools.size()) ? m_tools[static_cast<std::size_t>(m_nTool)].get() : nullptr;
}

QCursor CTesmarView::ToolCursor() const
{
    const CViewTool* tool = CurrentToolObject();
    return tool ? tool->Cursor() : cursor();
}

bool CTesmarView::IsPanning() const
{
    return m_tools[kHand]->IsDragging() || m_tools[kMagnifier]->IsDragging();
}

bool CTesmarView::IsGiving() const
{
    return m_pCross->IsDragging();
}

bool CTesmarView::IsDraggingPoint() const
{
    return m_tools[kArrow]->IsDragging();
}

void CTesmarView::UpdateCursor()
{
    setCursor(ToolCursor());
}

bool CTesmarView::ApplyToList(const std::function<bool(EList&)>& operation)
{
    const bool changed = m_pDocument->Apply(operation);
    if (changed)
        update();
    return changed;
}

namespace {

CMouseAt MouseAt(const CViewMapping& mapping, const QMouseEvent* event)
{
    return CMouseAt{event->position(), mapping.DeviceToLogical(event->position()),
                    mapping.DeviceToPlane(event->position()), event->buttons()};
}

}  // namespace

void CTesmarView::mousePressEvent(QMouseEvent* event)
{
    if (!List())
        return;
    SetShowFirstStepHint(false);
    // Playback that leaves steps out shows no construction to work on: only
    // the Hand and the Magnifier act.
    if (IsPlaybackLimited() && (event->button() != Qt::LeftButton || m_nTool == kArrow || m_nTool == kCross))
        return;
    if (event->button() == Qt::RightButton) {
        ApplyToList([](EList& l) { return l.Pending().Toggle(); });
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (CViewTool* tool = CurrentToolObject())
        tool->Press(MouseAt(Mapping(), event));
}

void CTesmarView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Every left release ends a drag and repaints, in every tool, with or
    // without a document. Qt sends the release of a drag that ends outside the
    // view here too, so a drag never outlives its button.
    const CMouseAt at = MouseAt(Mapping(), event);
    for (const auto& tool : m_tools)
        tool->Release(at);
    update();
    UpdateCursor();
}

void CTesmarView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!List())
        return;
    if (event->button() != Qt::LeftButton) {
        // The right button's second press toggles as its first did.
        if (event->button() == Qt::RightButton)
            mousePressEvent(event);
        return;
    }
    if (IsPlaybackLimited())
        return;
    if (CViewTool* tool = CurrentToolObject())
        tool->DoubleClick(MouseAt(Mapping(), event));
}

void CTesmarView::mouseMoveEvent(QMouseEvent* event)
{
    const EList* list = List();
    if (!list)
        return;
    const CMouseAt at = MouseAt(Mapping(), event);

    // The pan first: the Cross places its point with the pan of this same
    // movement. The tools go before the hover test, so that a dragged point
    // is tested where it now is, and the hover text below answers from the
    // same walk over the steps (a drag changes the steps).
    for (const int t : {kHand, kMagnifier, kCross, kArrow})
        m_tools[static_cast<std::size_t>(t)]->Move(at);

    int32_t first = 0;
    int32_t second = 0;
    list->PairAt(at.plane, first, second);
    // Playback names only what it draws: a step it leaves out is not there.
    const bool undrawn = IsPlaybackLimited() && std::max(first, second) > m_nPlaybackStep;
    UpdateCursor();
    ShowReadouts(at, undrawn);
}

void CTesmarView::ShowReadouts(const CMouseAt& at, bool undrawn)
{
    const QPoint d = at.device.toPoint();
    const EPoint& p = at.plane;
    // The prefixes are words the user reads; the hover text is the
    // construction's own and stays as it is in every language.
    //: Status bar: the mouse position in device pixels.
    emit StatusPaneText(4, tr("dev:") + QString::asprintf(" (%d,%d)", d.x(), d.y()));
    //: Status bar: the mouse position in logical units.
    emit StatusPaneText(3, tr("log:") + QString::asprintf(" (%d,%d)", at.logical.x(), at.logical.y()));
    // The plane's coordinates as the user's locale writes numbers; where
    // that is with a decimal comma, a semicolon parts the two.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString parting = locale.decimalPoint() == QStringLiteral(",") ? QStringLiteral("; ") : QStringLiteral(",");
    //: Status bar: the mouse position in the construction's plane.
    emit StatusPaneText(
        2, tr("act:") + QStringLiteral(" (%1%2%3)")
                            .arg(locale.toString(p.x.Value(), 'f', 2), parting, locale.toString(p.y.Value(), 'f', 2)));
    //: Status bar: what lies under the mouse.
    emit StatusPaneText(1, tr("obj:") + QLatin1Char(' ') + (undrawn ? QString() : m_pDocument->HoverText(p)));
}
