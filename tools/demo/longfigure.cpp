// The long printout of large drawings (demo.h, WriteLongFigure).
#include "demo.h"

#include "rng.h"

#include "platform/base/error.h"
#include "platform/dao/dao.h"

#include <QDir>
#include <QImage>

namespace demo {

// Writes a noise JPEG as the drawing, then replaces the assembly's figure parts and hot spots so
// that each of the parts 1..parts repeats the hot spots part 1 had, all on that drawing.
void WriteLongFigure(const Summary& summary, int parts, int width, int height)
{
    using platform::dao::DBEngine::CreateWorkspace;
    const QString drawing = QStringLiteral("LONGA.jpg");
    QImage noise(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same image for the same width and height on every run.
    Rng rng(0x4C4F4E4741ULL);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(noise.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = QRgb(0xFF000000u | (rng.next() & 0xFFFFFFu));
    }
    QDir(summary.dataFolder).mkpath(QStringLiteral("Figuras"));
    const QString file = QDir(summary.dataFolder).filePath(QStringLiteral("Figuras/") + drawing);
    // Quality 90. A failed save throws before the catalogue is opened, so the database is then
    // left unchanged.
    if (!noise.save(file, "JPEG", 90))
        throw platform::Error(platform::errors::DeviceIOError, QStringLiteral("Cannot write ") + file);

    const auto ws = CreateWorkspace(QStringLiteral("longfigure"));
    const auto db = ws->OpenDatabase(summary.catalogueFile);
    const QString assembly = QString::number(summary.outputAssembly23);
    const auto figure = db->OpenRecordset(QStringLiteral("SELECT CodigoFigura FROM PECA WHERE CodigoPeca = ") + assembly);
    const QString figureCode = figure->Value(0).toString();
    const auto next = db->OpenRecordset(QStringLiteral("SELECT Max(CodigoFiguraDetalhada) FROM FIGURADETALHADA1"));
    // The largest key in the whole table is read before the deletes, so every new key is above
    // every key that existed; with a maximum of 500, 3 hot spots and parts 2, the inserts take 501
    // to 506.
    qlonglong key = next->Value(0).toLongLong();
    struct HotSpot {
        QVariant item, shortItem, left, top;
    };
    std::vector<HotSpot> spots;
    // Part 1's hot spots must be read before the DELETE below removes them; read afterwards, the
    // list would be empty.
    for (auto rs = db->OpenRecordset(QStringLiteral("SELECT ItemComponente, ItemComponenteResumido, PosicaoLeft, PosicaoTop "
                                                     "FROM FIGURADETALHADA1 WHERE CodigoPeca = ") +
                                      assembly + QStringLiteral(" AND NumeroParte = 1"));
         !rs->EOF_(); rs->MoveNext())
        spots.push_back({rs->Value(0), rs->Value(1), rs->Value(2), rs->Value(3)});

    // Null stays an SQL Null, and any other value is written in quotes.
    const auto text = [](const QVariant& v) {
        return platform::dao::IsNull(v) ? QStringLiteral("Null") : QStringLiteral("'%1'").arg(v.toString());
    };
    const auto number = [](const QVariant& v) { return platform::dao::IsNull(v) ? QStringLiteral("Null") : v.toString(); };
    // The deletes and all the inserts commit together.
    ws->BeginTrans();
    db->Execute(QStringLiteral("DELETE FROM PARTESFIGURA WHERE CodigoFigura = ") + figureCode);
    db->Execute(QStringLiteral("DELETE FROM FIGURADETALHADA1 WHERE CodigoPeca = ") + assembly);
    for (int part = 1; part <= parts; ++part) {
        const QString title = QStringLiteral("'PARTE %1'").arg(part);
        db->Execute(QStringLiteral("INSERT INTO PARTESFIGURA (CodigoFigura, NumeroParte, DescricaoParteP, DescricaoParteE, "
                                   "DescricaoParteI) VALUES (%1, %2, %3, %3, %3)")
                        .arg(figureCode)
                        .arg(part)
                        .arg(title));
        // With no hot spots in part 1, only the part rows are inserted.
        for (const HotSpot& h : spots)
            db->Execute(QStringLiteral("INSERT INTO FIGURADETALHADA1 (CodigoFiguraDetalhada, CodigoPeca, NumeroParte, ArquivoFigura, "
                                       "ItemComponente, ItemComponenteResumido, PosicaoLeft, PosicaoTop, DescricaoParteP, "
                                       "DescricaoParteE, DescricaoParteI) VALUES (%1, %2, %3, '%4', %5, %6, %7, %8, %9, %9, %9)")
                            .arg(++key)
                            .arg(assembly)
                            .arg(part)
                            .arg(drawing, text(h.item), text(h.shortItem), number(h.left), number(h.top), title));
    }
    ws->CommitTrans();
    ws->Close();
}

}  // namespace demo
