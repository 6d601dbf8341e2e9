/*
 * Builds the report header and footer. IdentificacaoDe copies the names and the year from the
 * declaration. ImprimeIdentificacao draws the logo and the captions, CabecalhoPadrao reserves a
 * page header 23 high and adds the title and a rule below them, and RodapeNumerado fills a footer
 * 6 high.
 */
#include "reports/CabecalhoRelatorio.h"

#include "declaration/Declaracao.h"
#include "reports/Fontes.h"
#include "reports/Imagens.h"

namespace tavro {

IdentificacaoRelatorio IdentificacaoDe(const Declaracao& declaracao) {
    return {declaracao.gerais().nomeUF, declaracao.gerais().nomeMunicipio, declaracao.ano()};
}

QString TextoExercicio(int ano) {
    return QStringLiteral("Exercício de ") + QString::number(ano);
}

Elemento& RotuloComValor(Banda& banda, double x, double y, const QString& rotulo,
                         const QString& valor) {
    // The value starts 1.5 past the caption's measured width and is given a fixed width of 100.
    const double largura = LarguraTexto(rotulo, FonteNegrito) / 10.0;
    banda.rotulo(x, y, largura, rotulo, FonteNegrito);
    return banda.rotulo(x + largura + 1.5, y, 100, valor, FonteTexto);
}

double ImprimeIdentificacao(Banda& banda, double largura, const IdentificacaoRelatorio& id,
                            const QString& exercicio) {
    banda.imagem(0, 0, 30, 12.5, LogoTavro());
    RotuloComValor(banda, 34, 1.5, QStringLiteral("UF:"), id.nomeUF);
    RotuloComValor(banda, 34, 6.5, QStringLiteral("Município:"), id.nomeMunicipio);
    banda.rotulo(0, 1.5, largura, exercicio, FonteNegrito, Alinhamento::Direita);
    // A fixed height that does not depend on the texts: just below the 12.5-high logo placed at
    // the top.
    return 13.5;
}

Banda& CabecalhoPadrao(Relatorio& relatorio, const IdentificacaoRelatorio& id) {
    const double largura = relatorio.larguraUtil();
    Banda& banda = relatorio.cabecalhoPagina(23);
    // With y = 13.5, the title sits at 15 and the rule at 21.5, both inside the band's height of
    // 23.
    const double y = ImprimeIdentificacao(banda, largura, id, TextoExercicio(id.ano));
    banda.rotulo(0, y + 1.5, largura, relatorio.titulo(), FonteTitulo, Alinhamento::Centro);
    banda.linha(0, y + 8, largura, y + 8);
    return banda;
}

void RodapeNumerado(Relatorio& relatorio) {
    relatorio.rodapePagina(6).rotulo(0, 1, relatorio.larguraUtil(), TextoNumeroPagina(relatorio),
                                     FonteNegrito, Alinhamento::Direita);
}

}  // namespace tavro
