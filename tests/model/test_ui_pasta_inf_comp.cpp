// The supplementary-information frame over a kind "I" folder.

#include "controls/VariantGrid.h"
#include "model/InfComplementares.h"
#include "model/Pasta.h"
#include "model/ui/PastaInfComp.h"

#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tavro;

namespace {

// Builds a kind "I" folder for 2006 with the given class. The frame shows tables only while the
// kind is "I", as the last test shows by switching to "E".
std::unique_ptr<TPasta> PastaInfComp(const QString& classe) {
    auto p = std::make_unique<TPasta>();
    p->defineAno(2006);
    p->defineTipoPasta(QStringLiteral("I"));
    p->defineClasse(classe);
    return p;
}

}  // namespace

TEST(FramePastaInfComp, ClasseFMostraAsSeisTabelasEClassePEscondeA4EA6) {
    auto f = PastaInfComp(QStringLiteral("F"));
    TfrmPastaInfComp frame;
    frame.vincula(f.get());
    frame.show();
    EXPECT_EQ(frame.titulo()->text(), QStringLiteral(" FUNDEF"));
    for (int t = 1; t <= 6; ++t) {
        EXPECT_TRUE(frame.grupo(t)->isVisible()) << t;
        EXPECT_EQ(frame.grupo(t)->title(), QStringLiteral("Tabela %1").arg(t));
    }
    TVariantGrid& g4 = *frame.grade(4);
    EXPECT_EQ(g4.ColCount(), 3);
    EXPECT_EQ(g4.RowCount(), 2);
    // The row labels of table 4 match the year 2006 set on the folder.
    EXPECT_EQ(g4.Cells(1, 0), QStringLiteral("Em 31/12/2005"));
    EXPECT_EQ(g4.Cells(2, 0), QStringLiteral("Em 2006"));
    EXPECT_EQ(g4.FixedCols(), 1);
    EXPECT_EQ(g4.FixedRows(), 1);
    EXPECT_GE(g4.ColWidths(1), 100);
    EXPECT_EQ(g4.EmptyText(), QStringLiteral("-"));
    // The table 3 group is sized from table 4's row height: four rows plus 30.
    EXPECT_EQ(frame.grupo(3)->height(), 4 * g4.DefaultRowHeight() + 30);

    auto p = PastaInfComp(QStringLiteral("P"));
    // Rebinding the same frame to a class "P" folder hides tables 4 and 6 and gives table 3 two
    // rows.
    frame.vincula(p.get());
    EXPECT_FALSE(frame.grupo(4)->isVisible());
    EXPECT_FALSE(frame.grupo(6)->isVisible());
    EXPECT_TRUE(frame.grupo(5)->isVisible());
    EXPECT_EQ(frame.grade(3)->RowCount(), 2);
}

TEST(FramePastaInfComp, EdicaoVaiParaAPastaEAPastaVoltaParaAGrade) {
    auto f = PastaInfComp(QStringLiteral("F"));
    int notificacoes = 0;
    f->defineNotificacao([&](TPasta&) { ++notificacoes; });
    TfrmPastaInfComp frame;
    frame.vincula(f.get());
    QSignalSpy alterado(&frame, &TfrmPastaInfComp::alterado);

    // Emitting cellEdited stands in for a finished edit in grid 5. The text reaches the folder,
    // which notifies once, and the frame emits alterado once.
    Q_EMIT frame.grade(5)->cellEdited(1, 1, QStringLiteral("12,34"));
    EXPECT_EQ(f->infComplementares()->texto(5, 1, 1), QStringLiteral("12,34"));
    EXPECT_TRUE(f->temValores());
    EXPECT_EQ(notificacoes, 1);
    EXPECT_EQ(alterado.count(), 1);

    // Written from elsewhere (a file, a clear): the grid follows.
    f->defineTextoInfComp(2, 1, 3, QStringLiteral("7"));
    EXPECT_EQ(frame.grade(2)->Cells(1, 3), QStringLiteral("7"));
    f->limpaValores();
    EXPECT_EQ(frame.grade(5)->Cells(1, 1), QString());

    // The tables go away with the folder's kind: the frame lets go.
    f->defineTipoPasta(QStringLiteral("E"));
    EXPECT_EQ(frame.pasta(), nullptr);
    EXPECT_EQ(frame.titulo()->text(), QString());
}
