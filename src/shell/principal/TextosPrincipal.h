#pragma once
// The main window's texts that depend on the declaration year and period, the program version
// and the municipality. Pure functions: the window only shows what they return.

#include <QDate>
#include <QString>

namespace tavro {

struct PeriodoDeclaracao {
    int ano = 0;
    int periodo = 0;
    QString descricao;  // DES_PERI
    bool ultimoDoAno = false;
};

// Last period of the year: "<year> <description>"; otherwise "<description>/<year>".
QString TextoPeriodo(const PeriodoDeclaracao& p);
// The tool bar's period label: five spaces and the period text.
QString RotuloPeriodo(const PeriodoDeclaracao& p);
// "TAVRO Municipal - " + period text.
QString TituloAplicacao(const PeriodoDeclaracao& p);
// Title + " - Versão <version> - <date>", the date in the user's short date format.
QString TituloJanela(const PeriodoDeclaracao& p, const QString& versao, const QDate& data);
// dd/mm/yyyy with the user's date separator.
QString DataCurta(const QDate& data);

// Labels of the eight totals and of the receipt number. The two "Orçada" fields exist only in
// the last period of the year (mostraOrcadas).
struct RotulosTotais {
    QString previsaoAtualizada;
    QString receitaRealizada;
    QString receitaOrcada;
    QString dotacaoAtualizada;
    QString despesaEmpenhada;
    QString despesaLiquidada;
    QString despesaPaga;
    QString despesaOrcada;
    QString recibo;
    QString notaRecibo;  // followed by the link to the service's web site
    bool mostraOrcadas = false;
};
RotulosTotais RotulosDosTotais(const PeriodoDeclaracao& p);

// The header strip above the pages: "UF: <state>   Município: <municipality>".
QString TextoCabecalho(const QString& nomeUF, const QString& nomeMunicipio);

// The report entry of the education-function demonstrative and the tree node's caption.
inline const QString LegendaDemonstrativoFuncao =
    QStringLiteral("Demonstrativo da Função Educação (Administração Direta e Indireta)");

// Shown each time the demonstrative is selected while the filling hints are on.
inline const QString AvisoDemonstrativoFuncao = QStringLiteral(
    "O Demonstrativo da Função Educação mostra nas linhas coloridas o total informado nas "
    "planilhas de despesas por subfunção. Caso haja alguma despesa registrada em seu balanço de "
    "uma subfunção para a qual não haja uma planilha no TAVRO por favor acrescente nas linhas em "
    "branco deste demonstrativo o nome da subfunção e o total das despesas equivalentes.");

}  // namespace tavro
