// The report engine on small fixture reports, compared with their stored page models
// (ModeloEsperado.h). A page here is kept short (a large bottom margin) so that a few rows
// already need several pages.

#include "ModeloEsperado.h"

#include "reports/Imagens.h"
#include "reports/Relatorio.h"

#include "support/ImpressaoQt.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tavro {
namespace {

// The example of the engine's header, as written there.
class RelExemplo : public Relatorio {
public:
    explicit RelExemplo(QStringList nomes)
        : Relatorio(QStringLiteral("Exemplo"), Orientacao::Retrato), nomes_(std::move(nomes)) {
        Banda& topo = cabecalhoPagina(12);
        topo.rotulo(0, 2, larguraUtil(), titulo(), {12, true}, Alinhamento::Centro);
        topo.linha(0, 10, larguraUtil(), 10);
        Banda& linha = detalhe(6);
        linha.rotulo(5, 1, 80, [this] { return nomes_[atual_]; });
        defineLinhas(nomes_.size(), [this](int i) { atual_ = i; });
        rodapePagina(6).rotulo(0, 1, larguraUtil(), TextoNumeroPagina(*this), {8, true},
                               Alinhamento::Direita);
    }

private:
    QStringList nomes_;
    int atual_ = 0;
};

// A report over numbered rows "Linha 1", "Linha 2"... with a page of 60 mm from the top
// margin to the footer's bottom: a 10 mm header, a 6 mm footer and 44 mm for the body.
class RelLinhas : public Relatorio {
public:
    explicit RelLinhas(int linhas, Orientacao orientacao = Orientacao::Retrato)
        : Relatorio(QStringLiteral("Linhas"), orientacao) {
        margemBase = alturaPagina() - 70;
        Banda& topo = cabecalhoPagina(10);
        topo.rotulo(0, 2, larguraUtil(), titulo(), {10, true}, Alinhamento::Centro);
        rodapePagina(6).rotulo(0, 1, larguraUtil(), TextoNumeroPagina(*this), {8, true},
                               Alinhamento::Direita);
        detalhe(10).rotulo(0, 2, 60, [this] { return QStringLiteral("Linha %1").arg(atual + 1); });
        defineLinhas(linhas, [this](int i) { atual = i; });
    }
    int atual = 0;
};

// Rows in groups of `porGrupo` ("Grupo A", "Grupo B"...), the group named in its header.
std::unique_ptr<RelLinhas> ComGrupos(int linhas, int porGrupo, bool novaPagina, bool repete) {
    auto r = std::make_unique<RelLinhas>(linhas);
    RelLinhas* p = r.get();
    const auto nome = [p, porGrupo]() -> QString {
        return QStringLiteral("Grupo ") + QChar(u'A' + p->atual / porGrupo);
    };
    Grupo& g = r->grupo(nome);
    g.novaPagina = novaPagina;
    g.repeteCabecalho = repete;
    g.cabecalho.altura = 8;
    g.cabecalho.rotulo(0, 1, 100, nome, {9, true});
    g.cabecalho.moldura.base = true;
    return r;
}

const QString TextoLongo = QStringLiteral(
    "Estamos enviando a V. Ex.ª os dados do seu município coletados pelo sistema, referentes ao "
    "exercício de 2006. Esclarecemos que essas informações foram fornecidas pela sua equipe.  "
    "Por último, salientamos que este levantamento pode subsidiar propostas concretas.\r\n"
    "Um segundo parágrafo depois da quebra de linha, com "
    "umapalavramuitolongaquenãocabenalarguradamemoria.");

struct Caso {
    const char* nome;
    std::function<std::unique_ptr<Relatorio>()> cria;
    friend void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nome; }
};

const Caso Casos[] = {
    {"exemplo",
     [] {
         return std::make_unique<RelExemplo>(
             QStringList{QStringLiteral("Ana"), QStringLiteral("Bruno"), QStringLiteral("Célia")});
     }},
    // 9 rows of 10 mm, 4 per page: pages of 4, 4 and 1, numbered in the footer.
    {"quebras", [] { return std::make_unique<RelLinhas>(9); }},
    // Groups of 6 rows: group A fills page 1 with its header and 3 rows and continues on
    // page 2 under its heading again; group B starts under it.
    {"grupo_continua", [] { return ComGrupos(9, 6, false, true); }},
    // The same without repetition: page 2 starts with a plain row, and group B's header,
    // which would be left alone at the foot of page 2, opens page 3 with its first row.
    {"grupo_sem_repeticao", [] { return ComGrupos(9, 6, false, false); }},
    // Every group on a new page: groups of 2 rows, one page each.
    {"grupo_por_pagina", [] { return ComGrupos(6, 2, true, false); }},
    // A memo word-wrapped to 60 mm (two spaces kept, long word cut), the band growing with it;
    // a line marked to follow the band reaches its bottom.
    {"memo",
     [] {
         auto r = std::make_unique<RelLinhas>(1);
         r->margemBase = 10;
         Banda& d = r->detalhe();
         d.memo(70, 2, 60, TextoLongo, {9, false}, Alinhamento::Esquerda);
         d.linha(68, 0, 68, 4).estica();
         d.moldura = Lados::Todos();
         return r;
     }},
    // A memo taller than the page's body continues on the next pages, its band frame cut with
    // it; the next row follows the memo's last line.
    {"memo_maior_que_pagina",
     [] {
         auto r = std::make_unique<RelLinhas>(2);
         RelLinhas* p = r.get();
         Banda& d = r->detalhe();
         d.memo(70, 2, 40, [p] { return p->atual == 0 ? TextoLongo : QString(); });
         d.moldura = Lados::Todos();
         return r;
     }},
    // Forced breaks, skipped bands and child bands: row 2 is skipped, row 3 asks for a new
    // page after it, each printed row has a child band with its note; a summary closes it.
    {"quebra_forcada",
     [] {
         auto r = std::make_unique<RelLinhas>(5);
         RelLinhas* p = r.get();
         Banda& d = r->detalhe();
         d.antesDeImprimir = [p] { return p->atual != 1; };
         d.depoisDeImprimir = [p] {
             if (p->atual == 2) {
                 p->novaPagina();
             }
         };
         d.filha(5).rotulo(10, 0, 80, [p] { return QStringLiteral("nota %1").arg(p->atual + 1); },
                           {7, false});
         Banda& fim = r->resumo(8);
         fim.retangulo(0, 0, 50, 6).preenchimento = QColor(192, 192, 192);
         fim.rotulo(1, 1, 48, QStringLiteral("Total: 4"), {9, true}, Alinhamento::Direita);
         return r;
     }},
    // Landscape A4: the page is 297 mm wide; a picture and a band with a background.
    {"paisagem",
     [] {
         auto r = std::make_unique<RelLinhas>(1, Orientacao::Paisagem);
         r->cabecalhoPagina().imagem(0, 0, 24, 10, LogoTavro());
         r->detalhe().fundo = QColor(192, 192, 192);
         return r;
     }},
};

class MotorRelatorios : public ::testing::TestWithParam<Caso> {};

TEST_P(MotorRelatorios, ProduzOModeloDePaginasEsperado) {
    const Caso& caso = GetParam();
    std::unique_ptr<Relatorio> relatorio = caso.cria();
    const QString atual = TextoModelo(relatorio->executa());
    if (!teste::ConfereModelo(caso.nome, atual)) {
        EXPECT_EQ(atual, teste::ModeloEsperado(caso.nome));
    }
    // A second run starts from scratch and gives the same pages.
    EXPECT_EQ(TextoModelo(relatorio->executa()), atual);
}

INSTANTIATE_TEST_SUITE_P(Casos, MotorRelatorios, ::testing::ValuesIn(Casos),
                         [](const ::testing::TestParamInfo<Caso>& info) {
                             return std::string(info.param.nome);
                         });

}  // namespace
}  // namespace tavro
