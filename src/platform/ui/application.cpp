/*
 * Catches exceptions that escape Qt event dispatch or program start-up and passes them to
 * HandleException, which shows each one as an error message unless it is a db::SilentAbort. The
 * program title is stored separately from Qt's display name. RunMainWindow runs the event loop
 * until the main form reports itself closed, and the two font helpers give the forms their faces.
 */
#include "platform/ui/application.h"

#include "platform/db/db.h"
#include "platform/ui/form.h"
#include "platform/ui/seam/msg.h"

#include <QFont>
#include <QFontDatabase>

namespace ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setFont(ArialFont(9));
}

bool Application::notify(QObject* receiver, QEvent* e)
{
    try {
        return QApplication::notify(receiver, e);
    } catch (...) {
        HandleException(std::current_exception());
        // The event counts as unhandled once its failure has been shown, and the loop goes on.
        return false;
    }
}

QApplication* EnsureApplication()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
    // QApplication keeps references to argc and argv, so they must outlive it.
    static int argc = 1;
    static char name[] = "mersol";
    static char* argv[] = {name, nullptr};
    return new Application(argc, argv);
}

namespace {
// Kept apart from Qt's display name, which some window systems add to every caption.
QString& title()
{
    static QString t;
    return t;
}
} // namespace

void SetApplicationTitle(const QString& t) { title() = t; }

QString ApplicationTitle() { return title(); }

void ShowException(const std::exception& e)
{
    MessageDlg(QString::fromLocal8Bit(e.what()), MsgType::Error, mbOK);
}

void HandleException(std::exception_ptr p)
{
    try {
        // Rethrowing is what lets the catch clauses sort the failure by type.
        std::rethrow_exception(p);
    } catch (const db::SilentAbort&) {
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        MessageDlg(QStringLiteral("Unknown failure"), MsgType::Error, mbOK);
    }
}

int RunProgram(const std::function<int()>& body)
{
    try {
        return body();
    } catch (...) {
        HandleException(std::current_exception());
        return 1;
    }
}

int RunMainWindow(Form& main)
{
    int status = 0;
    // exec can return while the main window is still open. Closing the window then lets it offer
    // its work, and if it stays open the loop runs again.
    while (!main.Closed()) {
        status = QApplication::exec();
        if (main.Closed())
            break;
        main.Show();
        main.close();   // by its frame: the control being worked in is left first
    }
    return status;
}

QFont ArialFont(int pointSize, bool bold)
{
    QFont f(QStringLiteral("Liberation Sans"), pointSize, bold ? QFont::Bold : QFont::Normal);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QFont CourierFont(int pointSize, bool bold)
{
    QFont f(QStringLiteral("Liberation Mono"), pointSize, bold ? QFont::Bold : QFont::Normal);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    return f;
}

} // namespace ui
