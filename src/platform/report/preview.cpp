/*
 * Shows, prints and exports a report Document. Preview and Print first defer to a hook installed
 * through SetPreviewHook or SetPrintHook. With a UI driver current they open no window: Preview
 * renders into a NullTarget and Print returns false. Otherwise they run a Qt dialog inside a
 * ui::ModalScope. Each output path hands doc.Generate a target for printer, PDF, images or
 * nothing. PreviewDialog regenerates on every repaint, keeps the first exception and closes, and
 * Preview rethrows that exception after exec returns.
 */
#include "platform/report/preview.h"
#include "platform/ui/application.h"
#include "platform/ui/uiseam.h"

#include <QAction>
#include <QChildEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QFileInfo>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QPrinter>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

namespace report {

namespace {

// Function-local statics start out as empty hooks on first use; SetPreviewHook and Preview share
// this one.
PreviewHook& PreviewHookRef()
{
    static PreviewHook h;
    return h;
}

PrintHook& PrintHookRef()
{
    static PrintHook h;
    return h;
}

// Title is trimmed and defaults to "report". Every character other than ASCII letters, digits,
// space, '_' and '-' becomes '_', so "Q1: Sales/2" gives "Q1_ Sales_2.pdf".
QString SuggestedName(const Document& doc, const QString& ext)
{
    QString base = doc.Title.trimmed();
    if (base.isEmpty())
        base = QStringLiteral("report");
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _-]")), QStringLiteral("_"));
    return base + QLatin1Char('.') + ext;
}

// A command of the preview's toolbar. Its failure is shown here and the
// preview goes on: passed on to the event loop, it would unwind through Qt's
// own frames, which are built without exception support and left half done.
void RunCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (...) {
        ui::HandleException(std::current_exception());
    }
}

void TellNotSaved(const QString& what, const QString& file)
{
    ui::MessageDlg(QStringLiteral("%1 could not be saved as %2.").arg(what, QDir::toNativeSeparators(file)),
                   ui::MsgType::Error, ui::mbOK);
}

} // namespace

// Returns the hook it replaces so a caller can restore it by passing it back. An empty hook brings
// back the default behaviour.
PreviewHook SetPreviewHook(PreviewHook hook)
{
    PreviewHook old = std::move(PreviewHookRef());
    PreviewHookRef() = std::move(hook);
    return old;
}

PrintHook SetPrintHook(PrintHook hook)
{
    PrintHook old = std::move(PrintHookRef());
    PrintHookRef() = std::move(hook);
    return old;
}

void Preview(Document& doc, QWidget* parent)
{
    const KeptCursor cursor;
    // A set hook replaces everything below, including the UI driver case.
    if (PreviewHookRef()) {
        PreviewHookRef()(doc, parent);
        return;
    }
    if (ui::CurrentUiDriver()) {
        // Nobody to look at the window: the pages are made all the same.
        RenderDump(doc);
        return;
    }
    PreviewDialog dlg(doc, parent);
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    {
        ui::ModalScope modal;
        dlg.exec();
    }
    // A failure caught in the paint handler is rethrown only here, after exec has returned and
    // Qt's frames are gone.
    if (dlg.Failure())
        std::rethrow_exception(dlg.Failure());
}

bool Print(Document& doc, QWidget* parent)
{
    const KeptCursor cursor;
    if (PrintHookRef())
        return PrintHookRef()(doc, parent);
    if (ui::CurrentUiDriver())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    if (!doc.Title.isEmpty()) printer.setDocName(doc.Title);
    QPrintDialog dlg(&printer, parent);
    // Must come before exec so the file field already shows the suggestion.
    SuggestPrintFile(dlg, doc);
    int result;
    {
        ui::ModalScope modal;
        result = dlg.exec();
    }
    // A cancelled dialog returns false without generating anything.
    if (result != QDialog::Accepted)
        return false;
    PrintTo(doc, printer);
    return true;
}

// If the dialog has no child line edit named "filename", it is left unchanged.
void SuggestPrintFile(QPrintDialog& dialog, const Document& doc)
{
    // The dialog's own suggestion is the folder the program was started in.
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
        name->setText(ui::SuggestedFilePath(SuggestedName(doc, QStringLiteral("pdf"))));
}

void PrintTo(Document& doc, QPrinter& printer)
{
    // A document name the caller already set on the printer is kept.
    if (!doc.Title.isEmpty() && printer.docName().isEmpty())
        printer.setDocName(doc.Title);
    PrinterTarget target(printer);
    doc.Generate(target);
    // Only PDF output reports the written file to ui::FileChosen.
    if (printer.outputFormat() == QPrinter::PdfFormat) ui::FileChosen(printer.outputFileName());
}

bool ExportPdf(Document& doc, const QString& file)
{
    try {
        PdfTarget target(file, doc.Title);
        doc.Generate(target);
        // Success needs both the target's own status and a non-empty file on disk.
        return target.Ok() && QFileInfo(file).size() > 0;
    } catch (...) {
        QFile::remove(file);   // the pages written before the failure are no report
        throw;
    }
}

// The extension comes from file, or from format in lower case when file has none. One page keeps
// the given name; several pages get numbered names. For example, "out/r.png" with 3 pages gives
// out/r_1.png to out/r_3.png. Pages whose save fails are left out of the returned list.
QStringList ExportImages(Document& doc, const QString& file, const QString& format, double dpi)
{
    ImageTarget target(dpi);
    doc.Generate(target);
    const auto& images = target.Images();
    const QFileInfo fi(file);
    const QString ext = fi.suffix().isEmpty() ? format.toLower() : fi.suffix();
    const QString stem = fi.path() + QLatin1Char('/') + fi.completeBaseName();
    QStringList written;
    for (size_t i = 0; i < images.size(); ++i) {
        const QString name = images.size() == 1
                                 ? stem + QLatin1Char('.') + ext
                                 : QStringLiteral("%1_%2.%3").arg(stem).arg(i + 1).arg(ext);
        if (images[i].save(name, format.toUpper().toLatin1().constData(), 90))
            written << name;
    }
    return written;
}

Dump RenderDump(Document& doc)
{
    NullTarget target;
    return doc.Generate(target);
}

// ---------------------------------------------------------------------------

PreviewDialog::PreviewDialog(Document& doc, QWidget* parent)
    : PreviewDialog(doc, std::make_unique<QPrinter>(QPrinter::HighResolution), parent)
{
}

// The base class is built first, so it receives printer.get() before printer_ takes ownership and
// keeps the printer alive as long as the dialog.
PreviewDialog::PreviewDialog(Document& doc, std::unique_ptr<QPrinter> printer, QWidget* parent)
    : QPrintPreviewDialog(printer.get(), parent), doc_(doc), printer_(std::move(printer))
{
    setWindowTitle(doc.Title.isEmpty() ? QStringLiteral("Print Preview") : doc.Title);
    // Most of the screen, centred: the size kept where the maximised state
    // is not honoured (no window manager, or one that refuses it).
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        QRect r(QPoint(), area.size() * 0.9);
        r.moveCenter(area.center());
        setGeometry(r);
    }
    // Runs on every repaint of the preview. After the first failure, further repaints are skipped.
    // reject is deferred to the event loop so the dialog isn't closed while it is painting.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        if (failure_)
            return;
        try {
            PrintTo(doc_, *p);
        } catch (...) {
            failure_ = std::current_exception();
            QTimer::singleShot(0, this, &QDialog::reject);
        }
    });
    // If no toolbar is found, the dialog has no export actions.
    if (auto* bar = findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* pdf = bar->addAction(QStringLiteral("Save as PDF"));
        pdf->setObjectName(QStringLiteral("savePdfAction"));
        pdf->setToolTip(QStringLiteral("Save the report as a PDF file"));
        connect(pdf, &QAction::triggered, this, [this] { RunCommand([this] { SaveAsPdf(); }); });
        QAction* img = bar->addAction(QStringLiteral("Export pages"));
        img->setObjectName(QStringLiteral("exportPagesAction"));
        img->setToolTip(QStringLiteral("Save the pages as PNG or JPEG images"));
        connect(img, &QAction::triggered, this, [this] { RunCommand([this] { ExportPages(); }); });
    }
}

PreviewDialog::~PreviewDialog() = default;

bool PreviewDialog::event(QEvent* e)
{
    // Catches the print dialog that the preview opens itself, so its file field gets the report's
    // suggested name before it shows.
    if (e->type() == QEvent::ChildPolished)
        if (auto* print = qobject_cast<QPrintDialog*>(static_cast<QChildEvent*>(e)->child()))
            SuggestPrintFile(*print, doc_);
    return QPrintPreviewDialog::event(e);
}

void PreviewDialog::SaveAsPdf()
{
    const QString file = ui::SaveFileDialog(QStringLiteral("Save as PDF"), SuggestedName(doc_, QStringLiteral("pdf")),
                                      QStringLiteral("PDF files (*.pdf)"));
    // An empty name means the dialog was cancelled. A false result is reported here, while
    // exceptions go to RunCommand.
    if (!file.isEmpty() && !ExportPdf(doc_, file))
        TellNotSaved(QStringLiteral("The report"), file);
}

void PreviewDialog::ExportPages()
{
    const QString file = ui::SaveFileDialog(QStringLiteral("Export pages"), SuggestedName(doc_, QStringLiteral("png")),
                                      QStringLiteral("PNG images (*.png);;JPEG images (*.jpg *.jpeg)"));
    if (file.isEmpty())
        return;
    const QString suffix = QFileInfo(file).suffix().toLower();
    // Only a .jpg or .jpeg suffix selects JPEG; any other suffix is saved as PNG.
    const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    // An empty list, including one from a report with no pages, is reported as a failure.
    if (ExportImages(doc_, file, jpeg ? QStringLiteral("JPG") : QStringLiteral("PNG")).isEmpty())
        TellNotSaved(QStringLiteral("The pages"), file);
}

} // namespace report
