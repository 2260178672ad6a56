#pragma once
// A plan opened on the scratch fixture plan, seen by the photo and document
// procedures as the element window lends it, and a folder of
// small pictures made on the spot.

#include "frame/clsINI.h"
#include "plan/PlanDocumentFixture.h"
#include "plan/clsPlan.h"
#include "windows/element/PlanElementFiles.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace testing_support {

class ElementFilesTest : public PlanDocumentTest {
protected:
    static constexpr long kElement = 11;

    void SetUp() override
    {
        document = Open(plan.Path());
        ASSERT_TRUE(document);
        files = std::make_unique<PlanElementFiles>(*document, &mainSettings, "/opt/tarvo4/");
    }

    // A picture of w x h: red on its top half, blue below.
    std::string Picture(const std::string& name, int w, int h, const char* format = nullptr)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::blue);
        for (int y = 0; y < h / 2; ++y)
            for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
        const QString path = pictures.filePath(QString::fromStdString(name));
        EXPECT_TRUE(image.save(path, format));
        return path.toStdString();
    }
    std::string Folder() const { return pictures.path().toStdString(); }

    ado::RecordsetPtr Table(long kind, long element)
    {
        auto rows = document->DataSet(kind)->Clone();
        rows->SetFilter("(ID_Element = " + std::to_string(element) + ")");
        return rows;
    }

    std::shared_ptr<clsPlan> document;
    std::unique_ptr<PlanElementFiles> files;
    QTemporaryDir pictures;
};

}  // namespace testing_support
