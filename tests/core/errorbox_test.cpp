/*
 * Tests the error box and its helpers against fake message boxes. MostraErro is checked for its
 * text, title, icon and buttons in two languages and two editions. FormularioCarregado is checked
 * for finding live widgets by exact name, and Guarda for turning each escaping exception into one
 * box and a false return. The last test checks that the real platform box captions its buttons in
 * the run's language. The fixture copies gIdioma and gEdicao when it is built and puts them back
 * in TearDown, so a test may set both freely, and its FakeMessageBoxes member gathers the boxes
 * the tests read through shown and last().
 */
#include "core/errorbox.h"
#include "core/globals.h"
#include "core/texts.h"
#include "platform/base/error.h"
#include "platform/desktop/messagebox.h"
#include "support/fakemessagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "support/qstringprinter.h"

#include <gtest/gtest.h>

#include <new>

#include <memory>
#include <stdexcept>

using namespace Modulo;

namespace {

class ErrorBoxTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        gIdioma = m_idioma;
        gEdicao = m_edicao;
    }
    // Initialised when the fixture is constructed, before the test body changes the globals, so
    // TearDown restores the values the run had.
    QString m_idioma = gIdioma;
    QString m_edicao = gEdicao;
    tqtest::FakeMessageBoxes boxes;
};

}  // namespace

TEST_F(ErrorBoxTest, ShowsNumberAndMessageInTheProgramsForm)
{
    gIdioma = "P";
    gEdicao = "V";
    // Two pushes of the wait cursor: the null check below only passes if MostraErro pops the whole
    // override stack, not a single level, before the box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The text comes from ObtemTexto and follows the Portuguese "Erro Nº:" line and a CR LF; the
    // title here follows edition V.
    MostraErro(-3, ObtemTexto(97, ""));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is cleared first";
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("Erro Nº: -3\r\nPara acessar o Razovovu TQ: executar \"DazadizeTQ_?.exe\""));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Razovovu TQ - Vizureru"));
    EXPECT_EQ(boxes.last().icon(), platform::vbCritical);
    EXPECT_EQ(boxes.last().buttons(), platform::vbOKOnly);

    // Language and edition changed together: the number line becomes "Err Nr:" in English, and the
    // title changes with gEdicao, so the title is chosen by edition and not only by language.
    gIdioma = "I";
    gEdicao = "D";
    MostraErro(3021, "No current record.");
    EXPECT_EQ(boxes.last().text, QStringLiteral("Err Nr: 3021\r\nNo current record."));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Estelvo Part list"));
}

TEST_F(ErrorBoxTest, LoadedFormsAreFoundByTheirExactName)
{
    auto detail = std::make_unique<QWidget>();
    detail->setObjectName("frmTQ2");
    // The widget is never shown; a matching object name on a live widget is enough, and the match
    // is case-sensitive, as the next line checks.
    EXPECT_TRUE(FormularioCarregado("frmTQ2")) << "loaded, even while hidden";
    EXPECT_FALSE(FormularioCarregado("frmtq2"));
    EXPECT_FALSE(FormularioCarregado("frmTQ1"));
    // Once the widget is destroyed the name is no longer found, so the lookup goes over widgets
    // that exist at the time of the call.
    detail.reset();
    EXPECT_FALSE(FormularioCarregado("frmTQ2"));
}

TEST_F(ErrorBoxTest, GuardShowsEveryEscapingErrorAndReturns)
{
    gIdioma = "P";
    EXPECT_TRUE(Guarda([] {}));
    EXPECT_TRUE(boxes.shown.empty());

    EXPECT_FALSE(Guarda([] { throw platform::Error(3022, "Duplicate key.", "DAO.Database"); }));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Erro Nº: 3022\r\nDuplicate key."));

    // A library's exception: its English text stays out of the box.
    EXPECT_FALSE(Guarda([] { throw std::runtime_error("disk exploded"); }));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Erro Nº: 51\r\nErro interno"));

    // std::bad_alloc gets number 7 and its own text, while other standard exceptions fall to 51.
    EXPECT_FALSE(Guarda([] { throw std::bad_alloc(); }));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Erro Nº: 7\r\nMemória insuficiente"));

    // A thrown int, which is no exception class at all, is still caught and lands on 51.
    EXPECT_FALSE(Guarda([] { throw 42; }));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Erro Nº: 51\r\nErro interno"));
    // One box for each failing call and none for the call that returned normally.
    EXPECT_EQ(boxes.shown.size(), 4u);
}

// The real box, answered by a timer: its buttons speak the run's language.
TEST(MessageBoxLanguage, ButtonsAreCaptionedInTheLanguageOfTheRun)
{
    // No fixture here, so gIdioma is saved and put back by hand.
    const QString antes = gIdioma;
    struct Row {
        const char* language;
        QStringList captions;
    };
    const Row rows[] = {
        {"P", {QStringLiteral("Sim"), QStringLiteral("Não")}},
        {"E", {QStringLiteral("Sí"), QStringLiteral("No")}},
        {"I", {QStringLiteral("Yes"), QStringLiteral("No")}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.language);
        gIdioma = QString::fromLatin1(r.language);
        QStringList seen;
        // The zero-delay timer fires once MsgBox's modal loop is running. It finds the box as the
        // active modal widget, records every button caption and clicks No, which ends MsgBox with
        // vbNo.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons())
                seen << b->text();
            box->button(QMessageBox::No)->click();
        });
        EXPECT_EQ(platform::MsgBox(QStringLiteral("?"), platform::vbYesNo | platform::vbQuestion, QStringLiteral("t")),
                  platform::vbNo);
        // Both lists are sorted, so the order the platform gives the buttons does not matter.
        seen.sort();
        QStringList expected = r.captions;
        expected.sort();
        EXPECT_EQ(seen, expected);
    }
    gIdioma = antes;
}
