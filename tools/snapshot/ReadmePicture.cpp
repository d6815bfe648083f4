/*
 * Draws the main window with three songs selected, and either saves the picture or compares it
 * with one kept earlier. DrawWindow runs the dialog through the driver, has it saved to a scratch
 * PNG and reads that back. It stores the Qt version and font as text in the image, and
 * CheckReadmePicture compares that note before it draws anything, since other fonts change pixels
 * without any change in the program.
 */
#include "ReadmePicture.h"

#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "mainwnd/TagMainDlg.h"
#include "platform/test/Driver.h"
#include "res/ResourceIds.h"
#include "res/Resources.h"

namespace {

constexpr const char* kDrawnWithKey = "Drawn-with";
// Must match the first column of the list exactly, case included: RowOf gives -1 for a name it
// does not find.
constexpr const char* kSelected[] = {"01 - morning tide.mp3", "02 - paper boats.mp3",
                                     "03 - salt and iron.mp3"};

// What decides the pixels besides the program: Qt, and the font that stands in for the
// templates' own.
QString DrawnWith() {
    const platform::DialogTemplate* window = res::FindDialog(IDD_SONVELLA_DIALOG);
    const QFont font(QString::fromLatin1(window->fontName), window->fontPoints);
    // QFontInfo names the family really in use, where the QFont would repeat the one asked for.
    return QString("Qt %1, %2").arg(QString::fromLatin1(qVersion()), QFontInfo(font).family());
}

int RowOf(const uitest::Driver& driver, const std::string& name) {
    for (int row = 0; row < driver.RowCount(IDC_FILE_LIST); ++row) {
        if (driver.CellText(IDC_FILE_LIST, row, 0) == name) return row;
    }
    return -1;
}

QImage DrawWindow(uitest::Driver& driver) {
    QTemporaryDir scratch;
    const QString path = scratch.filePath("window.png");
    CTagMainDlg window;
    driver.Start(window);
    // The plain click starts the selection and the Ctrl clicks add to it, so it has to come first.
    driver.ClickRow(IDC_FILE_LIST, RowOf(driver, kSelected[0]));
    for (const char* name : {kSelected[1], kSelected[2]})
        driver.CtrlClickRow(IDC_FILE_LIST, RowOf(driver, name));
    const bool saved = driver.SaveAsPng(path.toStdString());
    driver.PressEscape();
    // Read before scratch goes out of scope and deletes the file. After a failed save the image
    // stays null, which SaveReadmePicture turns into an error.
    QImage picture = saved ? QImage(path).convertToFormat(QImage::Format_RGB32) : QImage();
    picture.setText(kDrawnWithKey, DrawnWith());
    return picture;
}

}  // namespace

int SaveReadmePicture(uitest::Driver& driver, const QString& path) {
    const QImage picture = DrawWindow(driver);
    if (!picture.isNull() && picture.save(path, "PNG")) return 0;
    std::fprintf(stderr, "snapshot: cannot write %s\n", qUtf8Printable(path));
    return 1;
}

int CheckReadmePicture(uitest::Driver& driver, const QString& path) {
    const QImage kept(path);
    if (kept.isNull()) {
        std::fprintf(stderr, "snapshot: %s cannot be read\n", qUtf8Printable(path));
        return 1;
    }
    if (kept.text(kDrawnWithKey) != DrawnWith()) {
        std::printf("%s was drawn with %s, this machine draws with %s: not compared\n",
                    qUtf8Printable(path), qUtf8Printable(kept.text(kDrawnWithKey)),
                    qUtf8Printable(DrawnWith()));
        return kNotCompared;
    }
    // Both sides are RGB32, because QImages of different formats do not compare equal.
    if (kept.convertToFormat(QImage::Format_RGB32) == DrawWindow(driver)) return 0;
    std::fprintf(stderr, "%s no longer shows the window as it is: run `make screenshot`\n",
                 qUtf8Printable(path));
    return 1;
}
