// The report menu of the main window: which entries are usable and what an entry does.

#include "janela/JanelaTeste.h"

#include "shell/ui/MenuRelatorios.h"

#include <QAction>

using namespace tavro;
using namespace tavro::teste;

namespace {

// A report that names the declaration's municipality and the selected node.
class RelContexto : public Relatorio {
public:
    explicit RelContexto(const ContextoRelatorio& c) : Relatorio(QStringLiteral("Contexto")) {
        texto_ = c.declaracao.gerais().nomeMunicipio + QStringLiteral(" / ") +
                 QString::number(c.posicaoSelecionada);
        detalhe(10).rotulo(0, 0, 100, texto_);
    }

private:
    QString texto_;
};

class MenuRelatoriosTeste : public JanelaTeste {
protected:
    void SetUp() override {
        JanelaTeste::SetUp();
        indicadores_ = {QStringLiteral("indicadores"), QStringLiteral("Indicadores"),
                        QStringLiteral("relIndicadores"),
                        [this](ContextoRelatorio& c) -> std::unique_ptr<Relatorio> {
                            ++montados;
                            return vazio ? nullptr : std::make_unique<RelContexto>(c);
                        }};
        MenuRelatorios& menu = janela->menuRelatorios();
        menu.defineProcura([this](const QString& acao) {
            return acao == QStringLiteral("relIndicadores") ? &indicadores_ : nullptr;
        });
        menu.defineExibe(
            [this](std::unique_ptr<Relatorio> r) { exibidos << TextoModelo(r->executa()); });
    }

    DefinicaoRelatorio indicadores_;
    int montados = 0;
    bool vazio = false;
    QStringList exibidos;
};

TEST_F(MenuRelatoriosTeste, SoEntradasComRelatorioESegundoAsRegrasDaJanela) {
    mostra();
    const AcoesPrincipal& a = janela->acoes();
    EXPECT_FALSE(a.relIndicadores->isEnabled());  // the tree is empty
    preenche();
    EXPECT_TRUE(a.relIndicadores->isEnabled());
    // The rules allow these, but their reports are not built.
    for (QAction* acao : {a.relRREO, a.relQuadroResumo, a.relDemonstrativoFundef,
                          a.relCartaPrefeito, a.mnuCartas}) {
        EXPECT_FALSE(acao->isEnabled()) << acao->objectName().toStdString();
    }
}

TEST_F(MenuRelatoriosTeste, EntradaMontaORelatorioDaDeclaracaoAbertaEOMostra) {
    mostra();
    preenche();
    janela->acoes().relIndicadores->trigger();
    ASSERT_EQ(exibidos.size(), 1);
    EXPECT_TRUE(exibidos[0].contains(declaracao->gerais().nomeMunicipio + QStringLiteral(" / ") +
                                     QString::number(janela->posicaoSelecionada())))
        << exibidos[0].toStdString();

    // A report with nothing to print shows nothing; an entry without a report does nothing.
    vazio = true;
    janela->acoes().relIndicadores->trigger();
    janela->menuRelatorios().executa(janela->acoes().relRREO);
    EXPECT_EQ(montados, 2);
    EXPECT_EQ(exibidos.size(), 1);
}

}  // namespace
