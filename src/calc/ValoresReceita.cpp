// Revenue values: the revenue resulting from taxes, the FUNDEF deductions, gain and loss, the
// FUNDEF revenue of every revenue folder and the consolidated revenue.

#include "calc/ValoresCalculados.h"

namespace tavro {

namespace {

// The column class used by the FUNDEF gain and loss, whatever class the calling value has.
const QString RR = QStringLiteral("RR");

}  // namespace

// Always sets both PerdaFundef and GanhoFundef, one of them to a default-constructed DecimalExato,
// the same zero that soma starts from. For example, a contribution of 100 and 130 received gives a
// gain of 30 and a loss of 0. When the two amounts are equal, the else branch runs and both values
// come out as zero.
void TValoresCalculados::calculaGanhoPerdaFundef() {
    // What the municipality put into FUNDEF against what it received from it.
    const DecimalExato contribuicao = selecao_.diretaTodas(QStringLiteral("49000000000"), RR);
    const DecimalExato recebido = selecao_.diretaTodas(QStringLiteral("41724010000"), RR);
    if (contribuicao < recebido) {
        define(IdValor::PerdaFundef, {});
        define(IdValor::GanhoFundef, recebido - contribuicao);
    } else {
        define(IdValor::PerdaFundef, contribuicao - recebido);
        define(IdValor::GanhoFundef, {});
    }
}

// Most cases come in PA/RR pairs that share one body. D, R and C read the column class given in x,
// and M maps the PA member of another pair to the member for x, so the same formula serves both
// columns. Ids that have only one member, such as TotalReceitasFUNDEF, use m() with the RR id
// directly. The return value is false for an id this method does not handle.
bool TValoresCalculados::calculaReceita(IdValor id, const QString& x) {
    const SelecaoArvore& s = selecao_;
    // Rule D over the value's column class.
    auto D = [&](const char* codigo) { return s.direta(QString::fromLatin1(codigo), x); };
    // Rule R over the value's column class.
    auto R = [&](const char* codigo) { return s.receitas(QString::fromLatin1(codigo), x); };
    // Rule C on the consolidated revenue folder over the value's column class.
    TPasta* consolidada = nullptr;
    // The consolidated revenue folder is looked up at most once per call, and only if a C case
    // runs. Later C calls in the same sum reuse the pointer.
    bool consolidadaLocalizada = false;
    auto C = [&](const char* codigo) {
        if (!consolidadaLocalizada) {
            consolidada = s.consolidadaReceita();
            consolidadaLocalizada = true;
        }
        return SelecaoArvore::celula(consolidada, QString::fromLatin1(codigo), x);
    };
    // Adds the terms in order, starting from a default-constructed DecimalExato.
    auto soma = [](std::initializer_list<DecimalExato> termos) {
        DecimalExato r;
        for (const DecimalExato& t : termos) {
            r += t;
        }
        return r;
    };
    // The member of another pair for this value's column class.
    auto M = [&](IdValor primeiro) { return m(membro(primeiro, x)); };

    using I = IdValor;
    switch (id) {
        case I::Imposto41112020000PA:
        case I::Imposto41112020000RR:
            define(id, D("41112020000"));
            return true;
        case I::Imposto41112040000PA:
        case I::Imposto41112040000RR:
            define(id, D("41112040000"));
            return true;
        case I::Imposto41112080000PA:
        case I::Imposto41112080000RR:
            define(id, D("41112080000"));
            return true;
        case I::Imposto41113050000PA:
        case I::Imposto41113050000RR:
            define(id, D("41113050000"));
            return true;
        case I::MultaJuroDivAtivImpPA:
        case I::MultaJuroDivAtivImpRR:
            define(id,
                   soma({D("41913110000"), D("41913120000"), D("41913130000"), D("41913000099")}));
            return true;
        case I::DividaAtivImpPA:
        case I::DividaAtivImpRR:
            define(id,
                   soma({D("41931110000"), D("41931120000"), D("41931130000"), D("41931000099")}));
            return true;
        case I::ReceitaImpostosPA:
        case I::ReceitaImpostosRR:
            // Uses M instead of repeating the account codes, so the revenue from taxes is the sum
            // of the tax values already defined for this same column.
            define(id, soma({M(I::Imposto41112020000PA), M(I::Imposto41112040000PA),
                             M(I::Imposto41112080000PA), M(I::Imposto41113050000PA),
                             M(I::MultaJuroDivAtivImpPA), M(I::DividaAtivImpPA)}));
            return true;
        case I::DeducaoFPMPA:
        case I::DeducaoFPMRR:
            define(id, D("49721010200"));
            return true;
        case I::DeducaoTransfFinICMSPA:
        case I::DeducaoTransfFinICMSRR:
            define(id, D("49721090100"));
            return true;
        case I::DeducaoICMSPA:
        case I::DeducaoICMSRR:
            define(id, D("49722010100"));
            return true;
        case I::DeducaoIPIExpPA:
        case I::DeducaoIPIExpRR:
            define(id, D("49722010400"));
            return true;
        case I::CotaParteFPMPA:
        case I::CotaParteFPMRR:
            // The gross share minus its deduction for the same column. For example, 1000 gross
            // with 150 deducted gives 850.
            define(id, D("41721010200") - M(I::DeducaoFPMPA));
            return true;
        case I::CotaParteITRPA:
        case I::CotaParteITRRR:
            define(id, D("41112010000") + D("41721010500"));
            return true;
        case I::CotaParteIOFOuroPA:
        case I::CotaParteIOFOuroRR:
            define(id, D("41721013200"));
            return true;
        case I::TransfFinICMSPA:
        case I::TransfFinICMSRR:
            define(id, D("41721090100") - M(I::DeducaoTransfFinICMSPA));
            return true;
        case I::CotaParteICMSPA:
        case I::CotaParteICMSRR:
            define(id, D("41722010100") - M(I::DeducaoICMSPA));
            return true;
        case I::CotaParteIPVAPA:
        case I::CotaParteIPVARR:
            define(id, D("41722010200"));
            return true;
        case I::CotaParteIPIExpPA:
        case I::CotaParteIPIExpRR:
            define(id, D("41722010400") - M(I::DeducaoIPIExpPA));
            return true;
        case I::TransFUNDEFPA:
        case I::TransFUNDEFRR:
            // The sum of the four deductions that the cota-parte values subtract, taken from the
            // same column.
            define(id, soma({M(I::DeducaoFPMPA), M(I::DeducaoTransfFinICMSPA), M(I::DeducaoICMSPA),
                             M(I::DeducaoIPIExpPA)}));
            return true;
        case I::RecTranfConstLegaisPA:
        case I::RecTranfConstLegaisRR:
            // The 85 % shares plus the FUNDEF part give the gross transfers back.
            define(id, soma({M(I::CotaParteFPMPA), M(I::TransfFinICMSPA), M(I::CotaParteICMSPA),
                             M(I::CotaParteIPIExpPA), M(I::TransFUNDEFPA), M(I::CotaParteITRPA),
                             M(I::CotaParteIOFOuroPA), M(I::CotaParteIPVAPA)}));
            return true;
        case I::ReceitaResultImpostosPA:
        case I::ReceitaResultImpostosRR:
            define(id, M(I::ReceitaImpostosPA) + M(I::RecTranfConstLegaisPA));
            return true;

        // Either id triggers one calculation that defines both of them together.
        case I::PerdaFundef:
        case I::GanhoFundef:
            calculaGanhoPerdaFundef();
            return true;
        case I::ParcelaAplicada:
            // Uses the RR values only, whatever the column of the calling value.
            define(id, m(I::GanhoFundef) + m(I::CompUniaoFUNDEFRR));
            return true;

        case I::TransfRecursosFUNDEFRR:
            // R reads the revenue folders, unlike D. The same account 41724010000 also feeds
            // TransRecFUNDEF, together with the yield account 41325010200.
            define(id, R("41724010000"));
            return true;
        case I::CompUniaoFUNDEFPA:
        case I::CompUniaoFUNDEFRR:
            define(id, R("41724020000"));
            return true;
        case I::RentabilidadeFUNDEFRR:
            define(id, R("41325010200"));
            return true;
        case I::TransRecFUNDEFPA:
        case I::TransRecFUNDEFRR:
            define(id, R("41724010000") + R("41325010200"));
            return true;
        case I::TransfMultiPA:
        case I::TransfMultiRR:
            define(id, M(I::TransRecFUNDEFPA) + M(I::CompUniaoFUNDEFPA));
            return true;
        case I::TotalReceitasFUNDEF:
            define(id, soma({m(I::TransfRecursosFUNDEFRR), m(I::CompUniaoFUNDEFRR),
                             m(I::RentabilidadeFUNDEFRR)}));
            return true;
        case I::AplicarProfFUNDEF:
            // For example, a total of 1000 gives 600 here and 400 in AplicarDemaisFUNDEF. The two
            // shares always add back up to the total.
            define(id, m(I::TotalReceitasFUNDEF).multiplicado(6, 10));
            return true;
        case I::AplicarDemaisFUNDEF:
            define(id, m(I::TotalReceitasFUNDEF).multiplicado(4, 10));
            return true;

        case I::TransfBrixPA:
        case I::TransfBrixRR:
            // From here on, the values read the consolidated folder through C instead of the
            // direct administration.
            define(id, C("41721350000"));
            return true;
        case I::CotaParteContrSocialPA:
        case I::CotaParteContrSocialRR:
            define(id, C("41721350100"));
            return true;
        case I::TransfConvPA:
        case I::TransfConvRR:
            define(id, soma({C("41761020000"), C("41762020000"), C("41763020000"), C("42471020000"),
                             C("42472020000"), C("42473020000")}));
            return true;
        case I::OpeCreditoPA:
        case I::OpeCreditoRR:
            define(id, C("42114010000") + C("42123010000"));
            return true;
        case I::OutrasReceitasPA:
        case I::OutrasReceitasRR:
            // The codes ending in 2 and 3 are eleven characters: account numbers matched as given.
            define(id, soma({C("41722350000"), C("41723000002"), C("41730000003"), C("41740000003"),
                             C("41750000003"), C("42421020000"), C("42422020000"), C("42423020000"),
                             C("42430000003"), C("42440000003"), C("42450000003")}));
            return true;
        case I::RecVincEnsinoPA:
        case I::RecVincEnsinoRR:
            define(id, soma({M(I::TransRecFUNDEFPA), M(I::CompUniaoFUNDEFPA), M(I::TransfBrixPA),
                             M(I::TransfConvPA), M(I::OpeCreditoPA), M(I::OutrasReceitasPA)}));
            return true;
        case I::TotalReceitasPA:
        case I::TotalReceitasRR:
            // RecTranfConstLegais already contains TransFUNDEF. Subtracting it here leaves the net
            // shares in the total, plus what FUNDEF returned through RecVincEnsino.
            define(id, M(I::ReceitaResultImpostosPA) + M(I::RecVincEnsinoPA) - M(I::TransFUNDEFPA));
            return true;
        case I::ReceitaImpostosConsolRR:
            define(id, soma({C("41110000000"), C("41911380000"), C("41911390000"), C("41911400000"),
                             C("41911000099"), C("41913110000"), C("41913120000"), C("41913130000"),
                             C("41913000099"), C("41931110000"), C("41931120000"), C("41931130000"),
                             C("41931000099")}));
            return true;
        case I::ReceitaTotalConsolRR:
            // The total is the accounts under 41 and 42 minus the deductions under 49000000000.
            // The intergovernmental transfers below subtract the same deduction account.
            define(id, C("41000000000") + C("42000000000") - C("49000000000"));
            return true;
        case I::TransfIntergovConsolRR:
            define(id, C("41720000000") + C("42420000000") - C("49000000000"));
            return true;
        case I::TransfFUNDEFConsolRR:
            define(id, C("41724000000"));
            return true;
        case I::ReceitaResultImpostosIndRR:
            // Copies the RR revenue resulting from taxes so that Indicador_1_4 can divide it by
            // the consolidated total.
            define(id, m(I::ReceitaResultImpostosRR));
            return true;
        case I::TransfBrixConsolRR:
            define(id,
                   soma({C("41721350000"), C("41761020000"), C("42421020000"), C("42471020000")}));
            return true;
        default:
            return false;
    }
}

}  // namespace tavro
