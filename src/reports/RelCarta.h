#pragma once
// The letters that quote five key indicators of the declaration to the people who must act on
// them: the mayor, the municipal education secretary and the presidents of the municipal
// education council and of the FUNDEF council. They share one page: the identification at the
// top; the recipient, the introduction, for the two executives a paragraph on the 25 % rule,
// "Com base nos dados do TAVRO, constatamos que em <ano>:", the five indicator lines and the
// closing paragraphs; "Atenciosamente," and three signature lines (ministry, agency, system)
// at the foot. Each letter's own texts are in its file; portrait A4.
//
// Figures: percentages cut towards zero at two decimals and written without trailing zeros
// ("25,5", "60"); amounts per pupil rounded to cents with grouping ("1.234,57").

#include "calc/DecimalExato.h"
#include "reports/CabecalhoRelatorio.h"
#include "reports/RegistroRelatorios.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace tavro {

class TValoresCalculados;

// The five values a letter quotes, exact as the calculated values hold them.
struct ValoresCarta {
    DecimalExato mde;               // Minimo25MDE: MDE share of taxes and transfers
    DecimalExato magisterio;        // indicator 3.6: teachers' pay share of the FUNDEF
    DecimalExato demaisFundef;      // indicator 3.7: other expenses' share of the FUNDEF
    DecimalExato alunoFundamental;  // indicator 2.5: cost per pupil, Ensino Fundamental
    DecimalExato alunoInfantil;     // indicator 2.9: cost per pupil, Educação Infantil
};

// Reads the five values from the engine as it stands (nothing is reset here).
ValoresCarta ValoresDaCarta(TValoresCalculados& valores);

// What tells one letter from another.
struct ModeloCarta {
    QString titulo;                   // the report's title (preview caption, PDF title)
    QString destinatario;             // "Senhor(a) Prefeito(a),"
    bool exercicioMaiusculo = false;  // "EXERCÍCIO DE 2006" instead of "Exercício de 2006"
    QString introducao;
    bool paragrafo25 = false;  // the paragraph on the 25 % rule (letters to executives)
    QStringList fecho;         // the closing paragraphs
};

// The deployment values the letters quote (tavro.ini [Servico]).
struct AssinaturaCarta {
    QString ministerio;
    QString orgao;
    QString sitio;
};

struct EntradaRelCarta {
    IdentificacaoRelatorio identificacao;
    ValoresCarta valores;
    AssinaturaCarta assinatura;
};

// The four letters' models, for the year and the service's web site.
using FabricaModeloCarta = ModeloCarta (*)(int ano, const QString& sitio);
ModeloCarta ModeloCartaPrefeito(int ano, const QString& sitio);
ModeloCarta ModeloCartaSecretario(int ano, const QString& sitio);
ModeloCarta ModeloCartaConselhoEducacao(int ano, const QString& sitio);
ModeloCarta ModeloCartaConselhoFundef(int ano, const QString& sitio);

// The shapes shared two by two. A letter to an executive: the introduction with the year, the
// 25 % paragraph and the first set of closing paragraphs. A letter to a council: its own
// introduction, the exercise line in capitals and the second set.
ModeloCarta ModeloCartaExecutivo(const QString& titulo, const QString& destinatario, int ano,
                                 const QString& sitio);
ModeloCarta ModeloCartaConselho(const QString& titulo, const QString& destinatario,
                                const QString& introducao, const QString& sitio);

// The five indicator lines, identical in the four letters.
QStringList LinhasIndicadoresCarta(const ValoresCarta& valores);
// P(x): cut to hundredths, shortest form, user's decimal separator, no grouping.
QString PercentualCarta(const DecimalExato& valor);
// M(x): rounded to cents, grouped, two decimals.
QString ValorCarta(const DecimalExato& valor);

std::unique_ptr<Relatorio> RelatorioCarta(ModeloCarta modelo, EntradaRelCarta entrada);

// What each letter's menu entry does: rebuilds the consolidated folders, computes the values
// and builds the letter of the model.
std::unique_ptr<Relatorio> MontaCarta(ContextoRelatorio& contexto, FabricaModeloCarta modelo);

// A letter's registration: its name for tavro-cli, its menu action, its model (whose title
// describes it).
DefinicaoRelatorio DefinicaoCarta(const QString& nome, const QString& acaoMenu,
                                  FabricaModeloCarta modelo);

}  // namespace tavro
