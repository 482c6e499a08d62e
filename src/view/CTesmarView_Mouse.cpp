// The mouse tools: choosing, constructing and deleting with the Arrow, giving
// points with the Cross, panning with the Hand and the Magnifier, and the
// status readouts of every movement.

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <cmath>

#include "CTesmarDoc.h"
#include "CTesmarView.h"

namespace {

// The tools' own cursors, drawn from the resources at 32x32 client pixels
// with the hot spot at the top-left corner, in the screen's own pixels (64x64
// at 200 %) so that they stay sharp there.
QCursor ResourceCursor(int id, qreal ratio)
{
    QSvgRenderer svg(QStringLiteral(":/tesmar/cursors/%1.svg").arg(id));
    const int side = static_cast<int>(std::ceil(32 * ratio));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    svg.render(&painter, QRectF(0, 0, side, side));
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return QCursor(pixmap, 0, 0);
}

}  // namespace

static void InitViewResources()
{
    // A static library's resources are linked in only when something names
    // them.
    Q_INIT_RESOURCE(view_resources);
}

QCursor CTesmarView::ToolCursor() const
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
        for (const int id : {kCursorHand, kCursorMagnifier, kCursorGrab})
            m_toolCursors.push_back(ResourceCursor(id, ratio));
    }
    switch (m_nTool) {
    case kArrow: return QCursor(Qt::ArrowCursor);
    case kCross: return QCursor(Qt::CrossCursor);
    case kHand: return m_toolCursors[m_bPanning ? 2 : 0];
    case kMagnifier: return m_toolCursors[1];
    default: return cursor();
    }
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

void CTesmarView::mousePressEvent(QMouseEvent* event)
{
    EList* list = List();
    if (!list)
        return;
    const QPointF device = event->position();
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
    const CViewMapping mapping = Mapping();
    const EPoint p = mapping.DeviceToPlane(device);
    switch (m_nTool) {
    case kArrow: {
        // The hover fields are those of the last movement: the press does not
        // test again.
        if (list->PendingAt(p))
            ApplyToList([](EList& l) { return l.Pending().Construct(); });
        else if (m_nHoverFirst != 0) {
            const int a = m_nHoverFirst;
            const int b = m_nHoverSecond;
            ApplyToList([a, b](EList& l) { return b != 0 ? l.Pending().Click(a, b) : l.Pending().Select(a); });
        } else
            ApplyToList([](EList& l) { return l.Pending().Clear(); });
        break;
    }
    case kCross:
        m_bGiving = true;
        m_givenPoint.SetPoint(p);
        UpdateCursor();
        update();
        break;
    case kHand:
    case kMagnifier:
        m_bPanning = true;
        m_ptGrab = mapping.DeviceToLogical(device);
        UpdateCursor();
        break;
    default: break;
    }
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
    m_bGiving = false;
    m_bPanning = false;
    update();
    UpdateCursor();
}

void CTesmarView::mouseDoubleClickEvent(QMouseEvent* event)
{
    EList* list = List();
    if (!list)
        return;
    if (event->button() != Qt::LeftButton) {
        // The right button's second press toggles as its first did.
        if (event->button() == Qt::RightButton)
            mousePressEvent(event);
        return;
    }
    if (IsPlaybackLimited())
        return;
    const EPoint p = Mapping().DeviceToPlane(event->position());
    switch (m_nTool) {
    case kArrow: {
        const EPending& pending = list->Pending();
        const int first = pending.first;
        if (first != 0 && pending.second == 0 && list->StepAt(p) == first)
            ApplyToList([first](EList& l) { return l.DeleteStep(first); });
        break;
    }
    case kCross: {
        const EObject given(p);
        ApplyToList([&given](EList& l) { return l.AddGiven(given); });
        update();
        break;
    }
    default: break;
    }
}

void CTesmarView::mouseMoveEvent(QMouseEvent* event)
{
    EList* list = List();
    if (!list)
        return;
    const QPointF device = event->position();
    const CViewMapping mapping = Mapping();
    const QPoint l = mapping.DeviceToLogical(device);
    const EPoint p = mapping.DeviceToPlane(device);

    int32_t first = 0;
    int32_t second = 0;
    list->PairAt(p, first, second);
    m_nHoverFirst = first;
    m_nHoverSecond = second;

    if (m_bPanning) {
        m_ptPan = CViewMapping::Shifted(m_ptPan, qint64(l.x()) - m_ptGrab.x(), qint64(l.y()) - m_ptGrab.y());
        m_ptGrab = l;
        update();
    }
    if (m_bGiving) {
        const QPoint unpanned = CViewMapping::Shifted(l, -qint64(m_ptPan.x()), -qint64(m_ptPan.y()));
        m_givenPoint.SetPoint(CViewMapping::LogicalToPlane(unpanned.x(), unpanned.y()));
        update();
    }
    UpdateCursor();

    const QPoint d = device.toPoint();
    // The prefixes are words the user reads; the numbers and the hover text
    // stay as they are in every language.
    //: Status bar: the mouse position in device pixels.
    emit StatusPaneText(4, tr("dev:") + QString::asprintf(" (%d,%d)", d.x(), d.y()));
    //: Status bar: the mouse position in logical units.
    emit StatusPaneText(3, tr("log:") + QString::asprintf(" (%d,%d)", l.x(), l.y()));
    //: Status bar: the mouse position in the construction's plane.
    emit StatusPaneText(2, tr("act:") + QString::asprintf(" (%1.2f,%1.2f)", p.x.Value(), p.y.Value()));
    //: Status bar: what lies under the mouse.
    emit StatusPaneText(1, tr("obj:") + QLatin1Char(' ') +
                               QString::fromStdString(ToDisplayUtf8(list->HoverText(p).Text())));
}
