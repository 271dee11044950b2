#include "platform/forms/backend.h"

#include "platform/forms/qt/qt_form.h"
#include "platform/forms/qt/qt_text.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <filesystem>
#include <string>
#include <vector>

namespace backend {

namespace qt {
namespace {

// Qt keeps argc and argv for the life of the application. The program's own
// arguments are not handed to Initialize, so argv[0] is rebuilt from the
// running file: Qt names the window class after it, which desktops match to
// the launcher.
struct Arguments {
    std::string program;
    std::vector<char*> argv;
    int argc = 1;

    Arguments()
    {
        std::error_code error;
        program = std::filesystem::read_symlink("/proc/self/exe", error).string();
        argv = {program.data(), nullptr};
    }
};

class QtToolkit final : public Toolkit {
public:
    QtToolkit()
        : application_(arguments_.argc, arguments_.argv.data())
    {
        // A program that carries an icon as the resource MAINICON shows it on its windows.
        const QString main_icon = QStringLiteral(":/MAINICON.png");
        if (QFile::exists(main_icon))
            QApplication::setWindowIcon(QIcon(main_icon));
        // Qt's own texts (the edit menu, the message box's buttons) in German
        // like the window's; without its translations they stay English.
        if (qt_texts_.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(&qt_texts_);
    }

    std::unique_ptr<FormPeer> create_form(const TWindowDescription& window) override
    {
        return std::make_unique<QtForm>(window);
    }

    void run(FormPeer& main_form) override
    {
        QApplication::setQuitOnLastWindowClosed(false);
        static_cast<QtForm&>(main_form).on_closed([] { QApplication::quit(); });
        QApplication::exec();
    }

    void show_error(FormPeer* owner, std::string_view title, std::string_view text) override
    {
        QWidget* parent = owner ? static_cast<QtForm*>(owner)->widget() : nullptr;
        QMessageBox box(QMessageBox::Critical, from_utf8(title), from_utf8(text), QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText); // the text may quote what the user typed
        box.exec();
    }

    std::string executable_path() const override { return QApplication::applicationFilePath().toStdString(); }

private:
    Arguments arguments_;
    QApplication application_;
    QTranslator qt_texts_;
};

} // namespace
} // namespace qt

std::unique_ptr<Toolkit> create_toolkit()
{
    return std::make_unique<qt::QtToolkit>();
}

} // namespace backend
