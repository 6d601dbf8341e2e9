/*
 * Builds the six supplementary-information tables for one class and year, holds their cell texts
 * and tells observers of every change. Helpers Tabela1 to Tabela6 each size one table through
 * Forma and write its headings, choosing captions by the one-letter class and deriving the years
 * from the given year. constroi runs them in order into tabelas_[0..5] and then notifies once.
 * Public accessors take 1-based table numbers and (column, row) cells, and give empty or zero
 * results outside a table.
 */
#include "model/InfComplementares.h"

#include "base/Excecao.h"
#include "base/Numeros.h"

#include <QByteArray>

namespace tavro {

namespace {

// True only for a one-character class found in `letras`: "PF" matches "P" or "F", while "" or "PM"
// match nothing.
bool Uma(const QString& classe, const char* letras) {
    return classe.size() == 1 && QByteArray(letras).contains(classe.at(0).toLatin1());
}

bool Propria(const QString& classe) {  // own resources: P, M, E, I
    return Uma(classe, "PMEI");
}

QString Ano(int ano) {
    return QString::number(ano);
}

// Takes rows before columns, but the grid is resized as (columns, rows), the order every cell here
// is addressed in. It also sets the table visible again, so a rebuild undoes an earlier hiding by
// Tabela4 or Tabela6.
void Forma(TabelaInfComp& t, int linhas, int colunas, int largura) {
    t.celulas.redimensiona(colunas, linhas);
    t.larguraColuna1 = largura;
    t.visivel = true;
}

// An unknown class returns after the first Forma, so the table stays a visible, empty two-by-two
// grid. A known class gets 2 rows by 3 columns: row 0 names the two data columns, and row 1 holds
// the source caption. For example, y = 2006 with class F gives "Fonte: Recursos do FUNDEF - 2006
// ".
void Tabela1(TabelaInfComp& t, const QString& classe, int y) {
    Forma(t, 2, 2, 90);
    QString rotulo;
    if (Propria(classe)) {
        rotulo = QStringLiteral(
                     "Fonte: Impostos (inclusive Transferências Constitucionais e Legais) - ") +
                 Ano(y) + QLatin1Char(' ');
    } else if (classe == QLatin1String("F")) {
        rotulo = QStringLiteral("Fonte: Recursos do FUNDEF - ") + Ano(y) + QLatin1Char(' ');
    } else if (classe == QLatin1String("V")) {
        rotulo = QStringLiteral("Fonte: Recursos Vinculados - ") + Ano(y) + QLatin1Char(' ');
    } else {
        return;
    }
    Forma(t, 2, 3, 90);
    t.celulas.defineTexto(
        0, 0, QStringLiteral("Restos a Pagar Inscritos (Recursos Vinculados a Educação) "));
    t.celulas.defineTexto(1, 0, QStringLiteral("Com Disponibilidade"));
    t.celulas.defineTexto(2, 0, QStringLiteral("Sem Disponibilidade"));
    t.celulas.defineTexto(0, 1, rotulo);
}

// Always 5 rows by 2 columns; only the prefix `p` depends on the class, and it stays empty outside
// P, M, E, I, F and V. The first three rows name the previous year and the last the current one: y
// = 2006 gives "…Inscritos em 31/12/2005 " and "…Cancelados em 2006 ".
void Tabela2(TabelaInfComp& t, const QString& classe, int y) {
    Forma(t, 5, 2, 100);
    QString p;
    if (Uma(classe, "PF")) {
        p = QStringLiteral("Restos a Pagar de Despesas com Ensino Fundamental - ");
    } else if (Uma(classe, "MEI")) {
        p = QStringLiteral("Restos a Pagar de Despesas com MDE - ");
    } else if (classe == QLatin1String("V")) {
        p = QStringLiteral("Restos a Pagar - Recursos Vinculados - ");
    }
    t.celulas.defineTexto(0, 0, QStringLiteral("Controle de Restos a Pagar Vinculados a Educação"));
    t.celulas.defineTexto(1, 0, QStringLiteral("Valor"));
    t.celulas.defineTexto(0, 1,
                          p + QStringLiteral("Aplic. Mínima em ") + Ano(y - 1) + QLatin1Char(' '));
    t.celulas.defineTexto(0, 2,
                          p + QStringLiteral("Aplic. Apurada em ") + Ano(y - 1) + QLatin1Char(' '));
    t.celulas.defineTexto(
        0, 3, p + QStringLiteral("Inscritos em 31/12/") + Ano(y - 1) + QLatin1Char(' '));
    t.celulas.defineTexto(0, 4, p + QStringLiteral("Cancelados em ") + Ano(y) + QLatin1Char(' '));
}

void Tabela3(TabelaInfComp& t, const QString& classe) {
    Forma(t, 2, 2, 90);
    if (Propria(classe)) {
        t.celulas.defineTexto(0, 0, QStringLiteral("Repasses Patronais"));
        t.celulas.defineTexto(1, 0, QStringLiteral("Repasses"));
        t.celulas.defineTexto(
            0, 1,
            QStringLiteral("Repasse Patronal ao Regime Próprio de Previdência Social - RPPS"));
    } else if (classe == QLatin1String("F")) {
        Forma(t, 3, 2, 90);
        t.celulas.defineTexto(0, 0, QStringLiteral("Repasses Patronais "));
        t.celulas.defineTexto(1, 0, QStringLiteral("Repasses "));
        t.celulas.defineTexto(0, 1,
                              QStringLiteral("Repasse Patronal de Docentes ao Regime Próprio de "
                                             "Previdência Social - RPPS "));
        t.celulas.defineTexto(0, 2,
                              QStringLiteral("Repasse Patronal aos Demais Profissionais de "
                                             "Manutenção e Desenvolvimento do Ensino "));
    } else if (classe == QLatin1String("V")) {
        t.celulas.defineTexto(0, 0, QStringLiteral("Repasses Patronais "));
        t.celulas.defineTexto(1, 0, QStringLiteral("Repasses "));
        t.celulas.defineTexto(
            0, 1, QStringLiteral("Repasse Patronal ao Regime Próprio de Previdência Social "));
    }
}

void Tabela4(TabelaInfComp& t, const QString& classe, int y) {
    Forma(t, 2, 2, 100);
    if (classe == QLatin1String("F")) {
        Forma(t, 2, 3, 100);
        t.celulas.defineTexto(0, 0, QStringLiteral("Saldo Financeiro do FUNDEF "));
        t.celulas.defineTexto(1, 0, QStringLiteral("Em 31/12/") + Ano(y - 1));
        t.celulas.defineTexto(2, 0, QStringLiteral("Em ") + Ano(y));
        t.celulas.defineTexto(0, 1,
                              QStringLiteral("Saldo Financeiro da Conta Bancária do FUNDEF "));
    } else if (Uma(classe, "PMEIV")) {
        t.visivel = false;
    }
}

void Tabela5(TabelaInfComp& t, const QString& classe, int y) {
    Forma(t, 2, 2, 90);
    t.celulas.defineTexto(0, 0,
                          QStringLiteral("Compensação de Restos a Pagar Cancelados em ") + Ano(y));
    t.celulas.defineTexto(1, 0, QStringLiteral("Valor "));
    if (Uma(classe, "PF")) {
        t.celulas.defineTexto(0, 1, QStringLiteral("Ensino Fundamental "));
    } else if (Uma(classe, "MEI")) {
        t.celulas.defineTexto(0, 1, QStringLiteral("Manutenção e Desenvolvimento do Ensino "));
    } else if (classe == QLatin1String("V")) {
        t.celulas.defineTexto(
            0, 1, QStringLiteral("Compensação de Restos a Pagar - Recursos Vinculados "));
    }
}

// Unlike Tabela4, every class but F hides this table, unknown classes included.
void Tabela6(TabelaInfComp& t, const QString& classe) {
    Forma(t, 2, 2, 90);
    if (classe != QLatin1String("F")) {
        t.visivel = false;
        return;
    }
    t.celulas.defineTexto(
        0, 0, QStringLiteral("Superávit Financeiro do Ganho e da Complementação do FUNDEF "));
    t.celulas.defineTexto(1, 0, QStringLiteral("Valor "));
    t.celulas.defineTexto(0, 1,
                          QStringLiteral("Despesas Vinculadas ao Superávit Financeiro do Ganho e "
                                         "da Complementação do FUNDEF do Exercício Anterior "));
}

QString Titulo(const QString& classe) {
    if (classe == QLatin1String("P")) {
        return QStringLiteral(" Despesas Próprias - 361-Ensino Fundamental");
    }
    if (classe == QLatin1String("M")) {
        return QStringLiteral(" Despesas Próprias - 362-Ensino Médio");
    }
    if (classe == QLatin1String("E")) {
        return QStringLiteral(" Despesas Próprias - 365-Educação Infantil");
    }
    if (classe == QLatin1String("I")) {
        return QStringLiteral(" Despesas Próprias - Outras Subfunções");
    }
    if (classe == QLatin1String("F")) {
        return QStringLiteral(" FUNDEF");
    }
    if (classe == QLatin1String("V")) {
        return QStringLiteral(" Despesas Vinculadas");
    }
    return QString();
}

// A non-zero amount; a text that is not a number holds none (the flag only draws a caption).
bool NaoZero(const QString& texto) {
    if (texto.isEmpty()) {
        return false;
    }
    try {
        return ValorDeTexto(texto) != 0.0;
    } catch (const EConversao&) {
        return false;
    }
}

}  // namespace

TInfComplementares::TInfComplementares(const QString& classe, int ano) {
    constroi(classe, ano);
}

TInfComplementares::~TInfComplementares() {
    // (-1, 0, 0) is sent from the destructor body, before any member is destroyed, so observers
    // can still read the tables while they drop their references.
    observadores_.notifica(-1, 0, 0);
}

// Can run again on a live object to switch class or year. Each helper reruns Forma, so sizes and
// visibility are reset before the captions are rewritten. Observers get a single (0, 0, 0) at the
// end rather than one call per cell. When called from the constructor, no observer can be
// registered yet.
void TInfComplementares::constroi(const QString& classe, int ano) {
    classe_ = classe;
    ano_ = ano;
    titulo_ = Titulo(classe);
    Tabela1(tabelas_[0], classe, ano);
    Tabela2(tabelas_[1], classe, ano);
    Tabela3(tabelas_[2], classe);
    Tabela4(tabelas_[3], classe, ano);
    Tabela5(tabelas_[4], classe, ano);
    Tabela6(tabelas_[5], classe);
    observadores_.notifica(0, 0, 0);
}

const TabelaInfComp* TInfComplementares::tabela(int t) const {
    // Table numbers are 1-based: t = 1 maps to tabelas_[0] and t = 6 to tabelas_[5]. A value of 0,
    // 7 or below zero yields nullptr, which the accessors below turn into an empty or zero result.
    return t >= 1 && t <= QuantidadeTabelas ? &tabelas_[static_cast<size_t>(t - 1)] : nullptr;
}

TabelaInfComp* TInfComplementares::tabelaMutavel(int t) {
    return t >= 1 && t <= QuantidadeTabelas ? &tabelas_[static_cast<size_t>(t - 1)] : nullptr;
}

int TInfComplementares::linhas(int t) const {
    const TabelaInfComp* tab = tabela(t);
    return tab ? tab->linhas() : 0;
}

int TInfComplementares::colunas(int t) const {
    const TabelaInfComp* tab = tabela(t);
    return tab ? tab->colunas() : 0;
}

bool TInfComplementares::dentro(int t, int c, int r) const {
    const TabelaInfComp* tab = tabela(t);
    return tab && tab->celulas.contem(c, r);
}

bool TInfComplementares::somenteLeitura(int t, int c, int r) const {
    return !dentro(t, c, r) || c == 0 || r == 0;
}

QString TInfComplementares::texto(int t, int c, int r) const {
    const TabelaInfComp* tab = tabela(t);
    return tab ? tab->celulas.texto(c, r) : QString();
}

double TInfComplementares::valor(int t, int c, int r) const {
    // Outside the table this returns 0.0 without parsing. Inside, a text that is not a number lets
    // ValorDeTexto's EConversao reach the caller, unlike NaoZero, which catches it.
    return dentro(t, c, r) ? ValorDeTexto(texto(t, c, r)) : 0.0;
}

bool TInfComplementares::defineTexto(int t, int c, int r, const QString& texto) {
    TabelaInfComp* tab = tabelaMutavel(t);
    if (!tab || !tab->celulas.contem(c, r)) {
        return false;
    }
    tab->celulas.defineTexto(c, r, texto);
    // Sent only after the text is stored, with the 1-based table number; a rejected write sends
    // nothing. Heading cells pass the check above, so read-only status is left to somenteLeitura.
    observadores_.notifica(t, c, r);
    return true;
}

void TInfComplementares::limpa() {
    for (TabelaInfComp& tab : tabelas_) {
        // Starting at row 1 and column 1 keeps the headings. Hidden tables are emptied too, and a
        // single (0, 0, 0) follows the whole pass.
        for (int r = 1; r < tab.linhas(); ++r) {
            for (int c = 1; c < tab.colunas(); ++c) {
                tab.celulas.defineTexto(c, r, QString());
            }
        }
    }
    observadores_.notifica(0, 0, 0);
}

bool TInfComplementares::temValores() const {
    // The bound 5 is fixed, so table 6 never counts. Hidden tables are still scanned, and the
    // search stops at the first non-zero cell.
    for (int t = 1; t <= 5; ++t) {
        const TabelaInfComp& tab = tabelas_[static_cast<size_t>(t - 1)];
        for (int r = 1; r < tab.linhas(); ++r) {
            for (int c = 1; c < tab.colunas(); ++c) {
                if (NaoZero(tab.celulas.texto(c, r))) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace tavro
