/*
 * Builds and keeps the education-function demonstrative as a text grid. The constructor writes the
 * headings and subfunction names. calcula refills rows 1-22 from the tree's expense folders, and
 * calculaTotais rewrites row 40 and notifies the observers. Amounts live only as text: valor
 * parses a cell and somaCelula reads, adds and rewrites it, so each addition passes through
 * TextoValor. Every change to the amounts ends in calculaTotais or a direct notification, so views
 * can redraw.
 */
#include "model/DemonstrativoFuncao.h"

#include "base/Excecao.h"
#include "base/MensagemUsuario.h"
#include "base/Numeros.h"
#include "model/Arvore.h"
#include "model/Centavos.h"
#include "model/Pasta.h"

namespace tavro {

namespace {

// The cents text when the value converts to whole cents; otherwise FormataNumero with two
// decimals.
QString TextoValor(double v) {
    const auto centavos = Centavos(v);
    return centavos ? TextoCentavos(*centavos) : FormataNumero(v, QStringLiteral("0.00"));
}

// Columns 1-3 and the class of the folder column each one adds.
const QString ClassesColunas[] = {QString(), QStringLiteral("DE"), QStringLiteral("DL"),
                                  QStringLiteral("DP")};

}  // namespace

const std::array<QString, TDemonstrativoFuncao::QuantidadeSubfuncoes>&
TDemonstrativoFuncao::Subfuncoes() {
    // Entry s is row s + 1 of the grid and of calcula's search, so reordering moves rows.
    static const std::array<QString, QuantidadeSubfuncoes> lista = {
        QStringLiteral("122 - Administração Geral"),
        QStringLiteral("126 - Tecnologia da Informação"),
        QStringLiteral("128 - Formação de Recursos Humanos"),
        QStringLiteral("131 - Comunicação Social"),
        QStringLiteral("271 - Previdência Básica"),
        QStringLiteral("272 - Previdência do Regime Estatutário"),
        QStringLiteral("273 - Previdência Complementar"),
        QStringLiteral("274 - Previdência Especial"),
        QStringLiteral("306 - Alimentação e Nutrição - Merenda Escolar"),
        QStringLiteral("331 - Proteção e Benefícios ao Trabalhador"),
        QStringLiteral("361 - Ensino Fundamental"),
        QStringLiteral("362 - Ensino Médio"),
        QStringLiteral("363 - Ensino Profissional"),
        QStringLiteral("364 - Ensino Superior"),
        QStringLiteral("365 - Educação Infantil"),
        QStringLiteral("366 - Educação de Jovens e Adultos"),
        QStringLiteral("367 - Educação Especial"),
        QStringLiteral("843 - Serviço da Dívida Interna"),
        QStringLiteral("844 - Serviço da Dívida Externa"),
        QStringLiteral("846 - Outros Encargos Especiais"),
        QStringLiteral("98 - Vinculadas a Contribuição Social do Salário-Educação"),
        QStringLiteral("97 - Financiadas com Recursos de Operações de Crédito"),
    };
    return lista;
}

QString TDemonstrativoFuncao::CodigoSubfuncao(const QString& entrada) {
    // For example, "122 - Administração Geral" gives "122"; an entry without " -" comes back
    // whole.
    const qsizetype fim = entrada.indexOf(QStringLiteral(" -"));
    return fim < 0 ? entrada : entrada.left(fim);
}

const QString& TDemonstrativoFuncao::TextoAviso() {
    static const QString texto = QStringLiteral(
        "O Demonstrativo da Função Educação mostra nas linhas coloridas o total informado nas "
        "planilhas de despesas por subfunção. Caso haja alguma despesa registrada em seu balanço "
        "de uma subfunção para a qual não haja uma planilha no TAVRO por favor acrescente nas "
        "linhas em branco deste demonstrativo o nome da subfunção e o total das despesas "
        "equivalentes.");
    return texto;
}

TDemonstrativoFuncao::TDemonstrativoFuncao() {
    grade_.redimensiona(Colunas, Linhas);
    grade_.defineTexto(0, 0, QStringLiteral("Subfunções"));
    grade_.defineTexto(1, 0, QStringLiteral("Despesas Empenhadas"));
    grade_.defineTexto(2, 0, QStringLiteral("Despesas Liquidadas"));
    grade_.defineTexto(3, 0, QStringLiteral("Despesas Pagas"));
    for (int i = 0; i < QuantidadeSubfuncoes; ++i) {
        const QString& entrada = Subfuncoes()[static_cast<size_t>(i)];
        const QString codigo = CodigoSubfuncao(entrada);
        // The two codes outside the classification show their name alone.
        const bool soNome = codigo == QLatin1String("98") || codigo == QLatin1String("97");
        // mid(size + 3) skips the code and " - ": "98 - Vinculadas..." has a code of length 2, so
        // the name starts at position 5.
        grade_.defineTexto(0, i + 1, soNome ? entrada.mid(codigo.size() + 3) : entrada);
    }
    grade_.defineTexto(0, LinhaTotal, QStringLiteral("Total da função educação"));
}

double TDemonstrativoFuncao::valor(int c, int r) const {
    const QString& t = grade_.texto(c, r);
    if (t.isEmpty()) {
        return 0.0;
    }
    // ValorCelula throws EConversao on text it cannot read.
    try {
        return ValorCelula(t);
    } catch (const EConversao&) {
        return 0.0;  // a free cell read from a damaged file adds nothing
    }
}

bool TDemonstrativoFuncao::somenteLeitura(int c, int r) const {
    // Cells outside the grid count as read-only too, so editaCelula refuses them; in free rows
    // column 0 (the name) is editable.
    return !grade_.contem(c, r) || !linhaLivre(r);
}

void TDemonstrativoFuncao::somaCelula(int c, int r, double v) {
    // Each added folder is rounded to cents through TextoValor before the next one is added.
    grade_.defineTexto(c, r, TextoValor(valor(c, r) + v));
}

void TDemonstrativoFuncao::calcula(const TArvore& arvore) {
    // Only the amounts of rows 1-22 are emptied; names, free rows and the total row stay until
    // calculaTotais.
    for (int r = 1; r <= QuantidadeSubfuncoes; ++r) {
        for (int c = 1; c < Colunas; ++c) {
            grade_.defineTexto(c, r, QString());
        }
    }
    // The display code of the last parent expense folder seen; leaf folders listed after it
    // without a shown code of their own are filed under it.
    QString grupo;
    for (int i = 0; i < arvore.quantidade(); ++i) {
        const TPasta* pasta = arvore.pasta(i);
        if (!pasta || pasta->tipoPasta() != QLatin1String("E") ||
            pasta->despesaReceita() != QLatin1String("D")) {
            continue;
        }
        if (arvore.temFilhos(i)) {
            grupo = pasta->codigoExibicao();
            continue;
        }
        // The folder's own code if it is shown and non-empty, else the group's, else its own code
        // even if hidden; an empty code matches no entry.
        QString codigo;
        if (pasta->exibeCodigo() && !pasta->codigoExibicao().isEmpty()) {
            codigo = pasta->codigoExibicao();
        } else if (!grupo.isEmpty()) {
            codigo = grupo;
        } else {
            codigo = pasta->codigoExibicao();
        }
        int linha = -1;
        for (int s = 0; s < QuantidadeSubfuncoes; ++s) {
            if (CodigoSubfuncao(Subfuncoes()[static_cast<size_t>(s)]) == codigo) {
                linha = s + 1;
                break;
            }
        }
        if (linha < 0) {
            continue;
        }
        // Accumulator code 3 of the folder, in its column of class DE, DL or DP.
        const int acumulador = pasta->acumuladores().localizaPorCodigo(3);
        for (int c = 1; c < Colunas; ++c) {
            const int coluna = pasta->colunas().localizaPorClasse(ClassesColunas[c]);
            somaCelula(c, linha, pasta->celulaAcumulador(coluna, acumulador));
        }
    }
    calculaTotais();
}

void TDemonstrativoFuncao::calculaTotais() {
    for (int c = 1; c < Colunas; ++c) {
        double soma = 0.0;
        // Rows 1-39 include the free rows, so typed amounts enter the total.
        for (int r = 1; r < LinhaTotal; ++r) {
            soma += valor(c, r);
        }
        grade_.defineTexto(c, LinhaTotal, TextoValor(soma));
    }
    // This one notification covers calcula, editaCelula and limpa.
    observadores_.notifica();
}

bool TDemonstrativoFuncao::editaCelula(int c, int r, const QString& texto) {
    // A refused edit leaves the grid untouched and does not call aoEditar.
    if (somenteLeitura(c, r)) {
        return false;
    }
    grade_.defineTexto(c, r, texto);
    calculaTotais();
    if (aoEditar) {
        aoEditar();
    }
    return true;
}

void TDemonstrativoFuncao::defineTexto(int c, int r, const QString& texto) {
    grade_.defineTexto(c, r, texto);
    // The totals keep their old value until calculaTotais runs.
    observadores_.notifica();
}

void TDemonstrativoFuncao::limpa() {
    for (int r = 1; r < Linhas; ++r) {
        for (int c = 0; c < Colunas; ++c) {
            // Column 0 is emptied only in free rows, so the subfunction names and the total label
            // stay; row 0 is never touched.
            if (c > 0 || linhaLivre(r)) {
                grade_.defineTexto(c, r, QString());
            }
        }
    }
    calculaTotais();
}

void TDemonstrativoFuncao::exibeAviso() const {
    // With hints off nothing is shown.
    if (!dicas_) {
        return;
    }
    TMensagemUsuario aviso;
    aviso.texto = TextoAviso();
    aviso.ExibeMensagem();
}

}  // namespace tavro
