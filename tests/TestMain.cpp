// The one GoogleTest main of the project. Built twice: plain, and with KORVAN_GUI_TESTS for
// tests that make widgets, where it sets up an offscreen QApplication on a pinned 1280x1024,
// 96-dpi screen with the Fusion style and a private font configuration that admits only the
// fonts the install script installs, so pixels and layout do not depend on the machine.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#ifdef KORVAN_GUI_TESTS
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>

#include "platform/win/FontSubstitutes.h"
#else
#include <QCoreApplication>
#endif
#include <QEventLoop>
#include <QTimer>

#include "tests/NetworkNamespace.h"
#include "tests/netguard/NetGuard.h"

namespace fs = std::filesystem;

namespace {

// A private runtime folder: the window-message bus and Qt both put sockets there.
fs::path makePrivateRuntimeDir() {
    const fs::path dir = fs::temp_directory_path() / ("korvan-xdg-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
    return dir;
}

#ifdef KORVAN_GUI_TESTS
fs::path writeScreenConfig(const fs::path& dir) {
    const fs::path file = dir / "screen1280.json";
    std::ofstream(file) << R"({"screens":[{"name":"s1","x":0,"y":0,"width":1280,"height":1024,)"
                           R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})";
    return file;
}

// The machine's font configuration (rendering rules, aliases, caches) with every font rejected
// but those of the install script's packages: another font installed on the machine, which
// fontconfig might prefer for a name no installed font has, is never drawn.
fs::path writeFontConfig(const fs::path& dir) {
    const fs::path file = dir / "fonts.conf";
    std::ofstream out(file);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
           "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
           "  <selectfont>\n    <acceptfont>\n";
    // fontconfig applies the globs to the folders it walks as well: the folders above the fonts'
    // are admitted by their own names.
    for (const char* folder : korvan::win::kInstalledFontFolders) {
        for (fs::path up = fs::path(folder).parent_path(); up != up.root_path(); up = up.parent_path())
            out << "      <glob>" << up.string() << "</glob>\n";
        out << "      <glob>" << folder << "</glob>\n      <glob>" << folder << "/*</glob>\n";
    }
    out << "    </acceptfont>\n    <rejectfont><glob>*</glob></rejectfont>\n  </selectfont>\n</fontconfig>\n";
    return file;
}

// A test that presses a mouse button and never releases it leaves the button held, in the test
// library's mouse and in the application's, and the next test's mouse moves would be drags
// rather than moves over the widget under the pointer. Every test starts with no button held.
class ReleaseHeldMouseButtons : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        const Qt::MouseButtons held = QGuiApplication::mouseButtons() | QTestPrivate::qtestMouseButtons;
        if (held == Qt::NoButton) return;
        QWidget receiver;
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (held.testFlag(button)) QTest::mouseRelease(&receiver, button);
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
    }
};
#endif

// A test that ends the program (its exit calls QCoreApplication::exit, here with no event loop
// running) leaves Qt's request to quit standing: every later event loop, a modal dialog's
// included, would return at once, unanswered, in the tests that follow. Every test starts
// without it.
class WithdrawProgramExit : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        QEventLoop probe;
        QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
        if (probe.exec() != -1) return;
        // The application's own loop clears the request as it starts and as it ends.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

// What a test (or a program it started) tried to send off the machine fails that test, with
// the addresses named.
class FailNetworkRefusals : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        const std::string refused = korvan::test::TakeNetworkRefusals();
        if (!refused.empty()) ADD_FAILURE() << "sent off the machine (refused by the network guard):\n" << refused;
    }
};

}  // namespace

int main(int argc, char** argv) {
    korvan::test::EnterNetworkNamespaceOfItsOwn(argv);
    const fs::path runtimeDir = makePrivateRuntimeDir();
    ::setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);

#ifdef KORVAN_GUI_TESTS
    const std::string platform = "offscreen:configfile=" + writeScreenConfig(runtimeDir).string();
    ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    ::setenv("FONTCONFIG_FILE", writeFontConfig(runtimeDir).c_str(), 1);
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    // Fonts the windows ask for that Debian does not have.
    korvan::win::InstallFontSubstitutes();
    if (QFontInfo(QApplication::font()).family().isEmpty() || QFontDatabase::families().isEmpty()) {
        std::fprintf(stderr, "no real font was found: install fonts-dejavu-core\n");
        return 2;
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new ReleaseHeldMouseButtons);
#else
    QCoreApplication app(argc, argv);
#endif
    ::testing::UnitTest::GetInstance()->listeners().Append(new WithdrawProgramExit);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FailNetworkRefusals);
    const int rc = RUN_ALL_TESTS();
    std::error_code ec;
    fs::remove_all(runtimeDir, ec);
    return rc;
}
