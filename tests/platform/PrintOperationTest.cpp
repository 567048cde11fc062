#include "PdfPrintPanel.h"
#include "platform/PrintOperation.h"
#include "platform/Printable.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
// A page-sized view that paints a black band across its top.
class PageView : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(QRect(0, 0, width(), 100), Qt::black);
    }
};

// The same band, painted by the view itself when printed.
class PrintableView : public PageView, public Printable
{
public:
    int pagesDrawn = 0;
    void drawPage(QPainter &painter) override
    {
        ++pagesDrawn;
        painter.fillRect(QRect(0, 0, width(), 100), Qt::black);
    }
};

QByteArray printed(QWidget &view, const std::string &pdf)
{
    PrintInfo info;
    PdfPrintPanel panel(pdf);
    EXPECT_TRUE(PrintOperation(&view, info).runOperationModalForWindow(nullptr));
    QFile file(QString::fromStdString(pdf));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}
} // namespace

TEST(PrintOperation, PrintsTheViewToThePdfOfThePanel)
{
    QTemporaryDir folder;
    std::string pdf = folder.filePath("pattern.pdf").toStdString();
    PageView view;
    view.resize(1654, 2339);
    PrintInfo info;
    info.topMargin = info.leftMargin = info.bottomMargin = info.rightMargin = 0;
    info.horizontallyCentered = info.verticallyCentered = false;
    EXPECT_EQ(info.description(),
              "{margins (top, left, bottom, right) = (0, 0, 0, 0); centred horizontally 0, vertically 0}");

    {
        PdfPrintPanel panel(pdf);
        EXPECT_TRUE(PrintOperation(&view, info).runOperationModalForWindow(nullptr));
        EXPECT_EQ(panel.timesShown(), 1);
    }
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Type /Page"));

    // A cancelled panel prints nothing.
    std::string other = folder.filePath("cancelled.pdf").toStdString();
    PdfPrintPanel cancelling("");
    EXPECT_FALSE(PrintOperation(&view, info).runOperationModalForWindow(nullptr));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(other)));
}

TEST(PrintOperation, APrintableViewPaintsItsOwnPageAsShapes)
{
    // A picture of the widget would put an image of the whole page into the file; the
    // view's own painting gives shapes, sharp at the printer's resolution.
    QTemporaryDir folder;
    PageView plain;
    plain.resize(1654, 2339);
    PrintableView printable;
    printable.resize(1654, 2339);
    const QByteArray picture = printed(plain, folder.filePath("plain.pdf").toStdString());
    const QByteArray shapes = printed(printable, folder.filePath("printable.pdf").toStdString());
    EXPECT_EQ(printable.pagesDrawn, 1);
    EXPECT_TRUE(picture.contains("/Subtype /Image"));
    EXPECT_FALSE(shapes.contains("/Subtype /Image"));
}
