#include "CTesmarView.h"

#include <QLocale>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QStringList>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "CArrowTool.h"
#include "CCrossTool.h"
#include "CPanTool.h"
#include "CTesmarDoc.h"
#include "CTesmarRenderer.h"

CTesmarView::CTesmarView(CTesmarDoc* document, QWidget* parent) : QWidget(parent), m_pDocument(document)
{
    auto cross = std::make_unique<CCrossTool>(*this);
    m_pCross = cross.get();
    m_tools[kArrow] = std::make_unique<CArrowTool>(*this);
    m_tools[kCross] = std::move(cross);
    m_tools[kHand] = std::make_unique<CPanTool>(*this, kCursorHand, kCursorGrab);
    m_tools[kMagnifier] = std::make_unique<CPanTool>(*this, kCursorMagnifier, kCursorMagnifier);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(ToolCursor());
    // Undo and redo change the steps without going through the view, and
    // the panel's buttons change the choice.
    if (m_pDocument) {
        connect(m_pDocument, &CTesmarDoc::StepsChanged, this, qOverload<>(&QWidget::update));
        connect(m_pDocument, &CTesmarDoc::ChoiceChanged, this, qOverload<>(&QWidget::update));
        // A hint shown, an exercise opened or left: its parts of the scene.
        connect(m_pDocument, &CTesmarDoc::ExerciseChanged, this, qOverload<>(&QWidget::update));
        connect(m_pDocument, &CTesmarDoc::DocumentReplaced, this, [this] {
            ++m_nListGeneration;
            update();
        });
    }
}

CTesmarView::~CTesmarView() = default;

const EList* CTesmarView::List() const
{
    return m_pDocument ? m_pDocument->GetList() : nullptr;
}

CViewMapping CTesmarView::Mapping() const
{
    return CViewMapping(width(), height(), m_nZoom, m_ptPan);
}

CDrawOptions CTesmarView::DrawOptions() const
{
    CDrawOptions options;
    options.bShowPoints = m_bShowPoints;
    options.bShowLines = m_bShowLines;
    options.bShowCircles = m_bShowCircles;
    options.bGiving = m_pCross->IsDragging();
    options.pGivenPoint = &m_pCross->GivenPoint();
    options.nUpTo = m_nPlaybackStep;
    options.bShowHidden = m_bShowHidden;
    options.pHighlight = &m_highlight;
    if (m_pDocument)
        m_pDocument->Session().AddSceneParts(options);
    return options;
}

bool CTesmarView::IsPlaybackLimited() const
{
    return m_pDocument && m_pDocument->IsPlaybackLimited();
}

void CTesmarView::SetPlaybackStep(int step)
{
    // The lock is the session's: told every time, as the steps it counts
    // against may have changed since.
    if (m_pDocument)
        m_pDocument->SetPlayback(step);
    if (step == m_nPlaybackStep)
        return;
    m_nPlaybackStep = step;
    update();
}

void CTesmarView::OnViewShowHidden()
{
    m_bShowHidden = !m_bShowHidden;
    update();
    emit ViewStateChanged();
}

CPictureSpec CTesmarView::PictureSpec() const
{
    CPictureSpec spec;
    spec.nWidth = width();
    spec.nHeight = height();
    spec.nZoom = m_nZoom;
    spec.ptPan = m_ptPan;
    spec.bShowPoints = m_bShowPoints;
    spec.bShowLines = m_bShowLines;
    spec.bShowCircles = m_bShowCircles;
    spec.nUpTo = m_nPlaybackStep;
    spec.bShowHidden = m_bShowHidden;
    // The picture keeps its own copy: it is written after the view may change.
    if (const CDrawOptions options = DrawOptions(); options.pSegments)
        spec.segments = *options.pSegments;
    return spec;
}

void CTesmarView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const EList* list = List();
    if (!list) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    // Drawn whole into an opaque image of the client size, which the renderer
    // fills pixel by pixel far faster than through the window's painter, then
    // copied. On a scaled (high-density) screen the image has the screen's
    // pixels and carries the ratio, which the renderer draws at.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_buffer.size() != pixels)
        m_buffer = QImage(pixels, QImage::Format_RGB32);
    m_buffer.setDevicePixelRatio(ratio);
    m_buffer.fill(Qt::black);
    CDrawOptions options = DrawOptions();
    if (list != m_pMemoList) {
        m_pMemoList = list;
        ++m_nListGeneration;
    }
    // Planned with the prospective objects, to say what the drawing leaves out.
    EProspectivePlan plan;
    if (const EProspective* prospective = m_sceneMemo.Prospective(*list, m_nListGeneration, options)) {
        options.pProspective = prospective;
        plan = prospective->plan;
    }
    options.pLetters = m_sceneMemo.Letters(*list, m_nListGeneration, options);
    {
        QPainter image(&m_buffer);
        CTesmarRenderer::Draw(image, Mapping(), *list, options);
    }
    painter.drawImage(QPoint(0, 0), m_buffer);
    m_shortfall = ProspectiveShortfallText(plan);
    if (!m_shortfall.isEmpty()) {
        // On the screen only, like the first step's hint: the drawing is
        // still the construction's, only less of its prospective objects.
        // On a box of the background, since the lines run everywhere.
        constexpr int kFlags = Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap;
        const QRect area = rect().adjusted(8, 8, -8, -8);
        painter.fillRect(painter.boundingRect(area, kFlags, m_shortfall).adjusted(-4, -2, 4, 2), Qt::black);
        painter.setPen(QColor(200, 200, 200));
        painter.drawText(area, kFlags, m_shortfall);
    }
    if (m_pCross->IsByKeys()) {
        // The keyboard's point has no mouse cursor to show where it is: a
        // cross of its own marks it, as the Cross tool's cursor would.
        const QPointF at = Mapping().PlaneToDevice(*m_pCross->GivenPoint().point);
        constexpr double kArm = 10.0;
        painter.setPen(QPen(Qt::white, 1.0));
        painter.drawLine(at - QPointF(kArm, 0), at + QPointF(kArm, 0));
        painter.drawLine(at - QPointF(0, kArm), at + QPointF(0, kArm));
    }
    if (m_bFirstStepHint && IsEmptyConstruction()) {
        // Faint, below the given points, in the window's own font a little
        // larger: a hint, not part of the construction (no print or picture
        // shows it).
        QFont font = painter.font();
        font.setPointSizeF(font.pointSizeF() * 1.25);
        painter.setFont(font);
        painter.setPen(QColor(150, 150, 150));
        const QRect band(0, height() * 2 / 3, width(), height() / 3);
        painter.drawText(band.adjusted(8, 0, -8, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         FirstStepHint());
    }
}

QString CTesmarView::FirstStepHint()
{
    return tr("Press on A, then on B: a line or a circle appears");
}

QString CTesmarView::ProspectiveShortfallText(const EProspectivePlan& plan)
{
    const QLocale locale;
    return QString::fromStdString(::ProspectiveShortfall(
        plan, [&locale](int64_t n) { return locale.toString(static_cast<qlonglong>(n)).toStdString(); }));
}

bool CTesmarView::IsEmptyConstruction() const
{
    const EList* list = List();
    return list && list->stepCount() == 2 && list->IsGivenPoint(1) && list->IsGivenPoint(2);
}

void CTesmarView::SetShowFirstStepHint(bool show)
{
    if (show == m_bFirstStepHint)
        return;
    m_bFirstStepHint = show;
    update();
}

bool CTesmarView::ShowsFirstStepHint() const
{
    return m_bFirstStepHint;
}

void CTesmarView::SetHighlightSteps(std::vector<int32_t> steps)
{
    if (steps == m_highlight)
        return;
    m_highlight = std::move(steps);
    update();
}

void CTesmarView::OnViewPoints()
{
    m_bShowPoints = !m_bShowPoints;
    update();
    emit ViewStateChanged();
}

void CTesmarView::OnViewLines()
{
    m_bShowLines = !m_bShowLines;
    update();
    emit ViewStateChanged();
}

void CTesmarView::OnViewCircles()
{
    m_bShowCircles = !m_bShowCircles;
    update();
    emit ViewStateChanged();
}

int CTesmarView::ZoomedIn(int zoom)
{
    return zoom >= kMinWheelZoom ? static_cast<int>(zoom / kSceneRules.zoomStep) : zoom;
}

int CTesmarView::ZoomedOut(int zoom)
{
    return zoom <= kMaxWheelZoom ? static_cast<int>(zoom * kSceneRules.zoomStep) : zoom;
}

int CTesmarView::WheelZoomed(int zoom, int notches)
{
    // A positive count widens the span (zooms out).
    return notches == 0 ? zoom : static_cast<int>(WheelZoomedSpan(zoom, -double(notches)));
}

void CTesmarView::SetZoom(int zoom)
{
    const bool changed = zoom != m_nZoom;
    m_nZoom = zoom;
    if (changed)
        emit ViewStateChanged();
}

// The commands repaint even when the zoom is at its limit and stays.
void CTesmarView::OnZoomIn()
{
    SetZoom(ZoomedIn(m_nZoom));
    update();
}

void CTesmarView::OnZoomOut()
{
    SetZoom(ZoomedOut(m_nZoom));
    update();
}

void CTesmarView::OnZoomReset()
{
    m_nHomeZoomShown = HomeZoom();
    SetZoom(m_nHomeZoomShown);
    m_ptPan = HomePan();
    update();
}

int CTesmarView::ComfortableZoom(int width, int height)
{
    return static_cast<int>(ComfortableSpan(width, height));
}

void CTesmarView::StartComfortably()
{
    m_bComfortable = true;
    OnZoomReset();
}

int CTesmarView::HomeZoom() const
{
    return m_bComfortable ? ComfortableZoom(width(), height()) : kFirstZoom;
}

QPoint CTesmarView::HomePan() const
{
    return m_bComfortable ? kComfortablePan : QPoint();
}

void CTesmarView::resizeEvent(QResizeEvent* event)
{
    // Untouched since the start or the last Zoom Reset, the view keeps the
    // comfortable scale as the window takes its size.
    if (m_bComfortable && m_ptPan == kComfortablePan && m_nZoom == m_nHomeZoomShown)
        SetZoom(m_nHomeZoomShown = HomeZoom());
    QWidget::resizeEvent(event);
}

void CTesmarView::ZoomAbout(QPointF device, int zoom)
{
    zoom = std::clamp(zoom, kMinWheelZoom, kMaxWheelZoom);
    if (zoom == m_nZoom)
        return;
    // The logical point under the mouse before (pan included) and after;
    // the pan takes up the difference.
    const QPoint before = Mapping().DeviceToLogical(device);
    const QPoint after = CViewMapping(width(), height(), zoom, m_ptPan).DeviceToLogical(device);
    m_ptPan = CViewMapping::Shifted(m_ptPan, qint64(after.x()) - before.x(), qint64(after.y()) - before.y());
    SetZoom(zoom);
    update();
}

void CTesmarView::SetTool(int tool)
{
    // Takes effect for the cursor at the next mouse movement, not at once.
    if (tool == m_nTool)
        return;
    // The keyboard's point of the Cross goes with the tool.
    if (m_pCross->IsByKeys())
        m_pCross->Cancel();
    m_nTool = tool;
    emit ViewStateChanged();
}

void CTesmarView::wheelEvent(QWheelEvent* event)
{
    if (List() && (event->modifiers() & Qt::ControlModifier)) {
        // Ctrl+wheel in every tool: forward zooms in, about the pointer, on
        // whole notches and in the direction the Magnifier's wheel takes.
        event->accept();
        const qint64 total = qint64(m_nCtrlWheelRemainder) + event->angleDelta().y();
        const int notches = static_cast<int>(total / kWheelNotch);
        m_nCtrlWheelRemainder = static_cast<int>(total % kWheelNotch);
        if (notches != 0)
            ZoomAbout(event->position(), WheelZoomed(m_nZoom, -notches));
        return;
    }
    if (!List() || (m_nTool != kHand && m_nTool != kMagnifier)) {
        QWidget::wheelEvent(event);
        return;
    }
    event->accept();
    const QPoint delta = event->angleDelta();
    if (m_nTool == kHand) {
        // Every message pans by a quarter of its delta, so touchpads and fine
        // wheels pan smoothly. Forward moves the drawing down, and the
        // horizontal axis (a tilted wheel, a sideways swipe) moves it sideways
        // as a scrolled page moves: a positive delta to the right.
        const QPoint pan = CViewMapping::Shifted(m_ptPan, delta.x() / 4, -(delta.y() / 4));
        if (pan != m_ptPan) {
            m_ptPan = pan;
            update();
        }
        return;
    }
    // Zoom acts on whole notches only: fine-grained wheels and touchpads send
    // parts of one, gathered here with the rest kept for the next message.
    // Summed wide: a synthetic event may carry a delta near the int limit.
    // Forward zooms in (a smaller zoom shows less of the plane), about the
    // middle of the view.
    const qint64 total = qint64(m_nWheelRemainder) + delta.y();
    const int notches = static_cast<int>(total / kWheelNotch);
    m_nWheelRemainder = static_cast<int>(total % kWheelNotch);
    if (notches == 0)
        return;
    const int zoom = WheelZoomed(m_nZoom, -notches);
    if (zoom != m_nZoom) {
        SetZoom(zoom);
        update();
    }
}
