/*
 * Builds a letter that quotes five calculated indicators. ValoresDaCarta reads the exact values
 * from the calculation engine, and LinhasIndicadoresCarta turns them into sentences.
 * ModeloCartaExecutivo and ModeloCartaConselho choose the fixed paragraphs. TfrmRelCarta lays out
 * the identification header, one child band per paragraph and a signature footer. MontaCarta
 * gathers the declaration's identification, values and service settings, and DefinicaoCarta wraps
 * a model factory into a registry definition.
 */
#include "reports/RelCarta.h"

#include "base/Servico.h"
#include "calc/ValoresCalculados.h"
#include "declaration/Declaracao.h"
#include "declaration/FonteCalculoDeclaracao.h"
#include "reports/FormatoValores.h"

#include <utility>

namespace tavro {

ValoresCarta ValoresDaCarta(TValoresCalculados& valores) {
    ValoresCarta v;
    // Each field is read with exato, which keeps the exact decimal for the later truncation or
    // rounding to cents.
    v.mde = valores.exato(IdValor::Minimo25MDE);
    v.magisterio = valores.exato(IdValor::Indicador_3_6);
    v.demaisFundef = valores.exato(IdValor::Indicador_3_7);
    v.alunoFundamental = valores.exato(IdValor::Indicador_2_5);
    v.alunoInfantil = valores.exato(IdValor::Indicador_2_9);
    return v;
}

namespace {

// Printed only when modelo.paragrafo25 is set, which of the two models only ModeloCartaExecutivo
// does.
const QString Paragrafo25PorCento = QStringLiteral(
    "O acompanhamento dos gastos em educação deve merecer especial atenção dos gestores "
    "municipais, tendo em vista vinculação constitucional determinando que Estados e Municípios "
    "apliquem no mínimo 25% da receita resultante de impostos, compreendida a proveniente de "
    "transferências, na manutenção e desenvolvimento do ensino (CF, art. 212).");

// The year is placed between fixed sentences. This introduction is used only by the executive
// model; the council model takes its introduction from the caller.
QString IntroducaoExecutivos(int ano) {
    return QStringLiteral(
               "Estamos enviando a V. Ex.ª os dados do seu município coletados pelo Sistema "
               "TAVRO - TAVRO, referentes ao exercício de ") +
           QString::number(ano) +
           QStringLiteral(
               ". Esclarecemos que essas informações foram fornecidas pela sua equipe, "
               "constituindo-se, portanto, responsabilidade desta administração municipal "
               "assegurar sua veracidade. Acreditamos que os indicadores gerados pelo TAVRO são "
               "de grande importância para que V. Ex.ª possa avaliar os investimentos em "
               "educação realizados pelo Município no último ano.");
}

// The site string is inserted into the third closing paragraph.
QStringList FechoExecutivos(const QString& sitio) {
    return {
        QStringLiteral("Estes indicadores demonstram se a Prefeitura está cumprindo o art. 212 da "
                       "Constituição Federal e a Lei nº 9.424, de 24 de dezembro de 1996, que "
                       "institui o FUNDEF."),
        QStringLiteral("Outros dados igualmente relevantes sobre a execução financeira dessa "
                       "administração municipal na gestão dos recursos vinculados à educação "
                       "também foram coletados e processados e estão disponíveis na página do "
                       "TAVRO para consulta. "),
        QStringLiteral("No sítio ") + sitio +
            QStringLiteral(
                ", V. Ex.ª pode, ainda, pesquisar informações da União, Estados, Distrito Federal "
                "e outros Municípios, caso queira compará-los para avaliar o desempenho da sua "
                "administração na área educacional.  Por último, salientamos que este "
                "levantamento pode subsidiar a elaboração de propostas concretas de ação para "
                "aumentar a efetividade dos gastos em educação, contribuindo, assim, para "
                "melhoria da educação pública do município."),
        QStringLiteral("Na oportunidade, agradecemos a colaboração de V. Ex.ª e de sua equipe no "
                       "fornecimento dos dados solicitados pelo TAVRO, cumprimentando-o pela "
                       "compreensão do grande valor que essa medida representa para o "
                       "desenvolvimento da educação em nosso País."),
    };
}

QStringList FechoConselhos(const QString& sitio) {
    return {
        QStringLiteral("Esses indicadores demonstram se a Prefeitura está cumprindo o art. 212 da "
                       "Constituição Federal e as disposições da Lei nº 9.424, de 24 de dezembro "
                       "de 1996, que institui o FUNDEF."),
        QStringLiteral("Outros dados igualmente relevantes sobre a execução financeira da "
                       "administração municipal na gestão dos recursos vinculados à educação "
                       "também foram coletados e processados e estão disponíveis na página do "
                       "TAVRO para consulta pública. "),
        QStringLiteral("No sítio ") + sitio +
            QStringLiteral(
                ", V. Sa. pode, ainda, pesquisar informações financeiras da União, Estados, "
                "Distrito Federal e Municípios. Por último, salientamos que este levantamento tem "
                "como objetivo subsidiar a elaboração de propostas concretas de ação para "
                "aumentar a efetividade dos gastos em educação, contribuindo, assim, para "
                "melhoria da educação pública do Município."),
        QStringLiteral("Na oportunidade, queremos cumprimentá-lo pela sua participação no esforço "
                       "de fortalecimento do Controle Social e garantia de maior transparência do "
                       "gasto público, indispensável ao desenvolvimento da educação em nosso "
                       "País."),
    };
}

}  // namespace

ModeloCarta ModeloCartaExecutivo(const QString& titulo, const QString& destinatario, int ano,
                                 const QString& sitio) {
    ModeloCarta m;
    m.titulo = titulo;
    m.destinatario = destinatario;
    m.introducao = IntroducaoExecutivos(ano);
    // The executive letter adds the constitutional 25% paragraph and keeps exercicioMaiusculo off,
    // so its heading comes from TextoExercicio.
    m.paragrafo25 = true;
    m.fecho = FechoExecutivos(sitio);
    return m;
}

ModeloCarta ModeloCartaConselho(const QString& titulo, const QString& destinatario,
                                const QString& introducao, const QString& sitio) {
    ModeloCarta m;
    m.titulo = titulo;
    m.destinatario = destinatario;
    // The council letter's heading is built as the upper-case "EXERCÍCIO DE" followed by the year,
    // and it leaves out the 25% paragraph.
    m.exercicioMaiusculo = true;
    m.introducao = introducao;
    m.fecho = FechoConselhos(sitio);
    return m;
}

QString PercentualCarta(const DecimalExato& valor) {
    // Truncates instead of rounding, so a percentage never shows more than the exact value: 59.996
    // prints as 59.99 in local notation.
    return TextoDecimalLocal(valor.truncado(2));
}

QString ValorCarta(const DecimalExato& valor) {
    // Money amounts, unlike percentages, are rounded to cents before formatting.
    return TextoValorCortado(ArredondadoCentavos(valor));
}

// Five lines in a fixed order: three percentages, then two amounts per pupil. Every line ends with
// ";" except the last, which ends with ".".
QStringList LinhasIndicadoresCarta(const ValoresCarta& v) {
    return {
        QStringLiteral(" - As Despesas de Manutenção e Desenvolvimento do Ensino (MDE) "
                       "representaram ") +
            PercentualCarta(v.mde) +
            QStringLiteral("% dos Impostos e Transferências Constitucionais e Legais;"),
        QStringLiteral(" - Os gastos com remuneração dos profissionais do magistério do ensino "
                       "fundamental representaram ") +
            PercentualCarta(v.magisterio) +
            QStringLiteral("% da receita do FUNDEF (mínimo de 60% do FUNDEF);"),
        QStringLiteral(" - As demais despesas com manutenção e desenvolvimento do ensino "
                       "fundamental representaram ") +
            PercentualCarta(v.demaisFundef) +
            QStringLiteral("% da receita vinculada ao FUNDEF (máximo de 40% do FUNDEF);"),
        QStringLiteral(" - O gasto por aluno no ensino fundamental foi de R$") +
            ValorCarta(v.alunoFundamental) + QLatin1Char(';'),
        QStringLiteral(" - O gasto por aluno na educação infantil foi de R$") +
            ValorCarta(v.alunoInfantil) + QLatin1Char('.'),
    };
}

namespace {

// The letter's text is regular and the signature lines are bold, both at 10 points.
const Fonte FonteCarta{10, false};
const Fonte FonteAssinatura{10, true};
// Space between paragraphs.
constexpr double Espaco = 4;
// The indentation of the indicator lines.
constexpr double Recuo = 8;

class TfrmRelCarta : public Relatorio {
public:
    TfrmRelCarta(ModeloCarta modelo, EntradaRelCarta entrada)
        : Relatorio(modelo.titulo, Orientacao::Retrato) {
        const double largura = larguraUtil();
        const IdentificacaoRelatorio& id = entrada.identificacao;
        // The year heading passed to the identification block.
        const QString exercicio = modelo.exercicioMaiusculo
                                      ? QStringLiteral("EXERCÍCIO DE ") + QString::number(id.ano)
                                      : TextoExercicio(id.ano);
        Banda& topo = cabecalhoPagina(17);
        // The rule is drawn 1 below the y that ImprimeIdentificacao returns, which is where the
        // identification block ends.
        const double y = ImprimeIdentificacao(topo, largura, id, exercicio);
        topo.linha(0, y + 1, largura, y + 1);

        // One band per paragraph, each as tall as its wrapped text below the space before it.
        Banda& carta = detalhe();
        // The addressee stands at y 8 in the detail band, and the paragraphs follow as child
        // bands.
        carta.rotulo(0, 8, largura, modelo.destinatario, FonteCarta);
        const auto paragrafo = [&carta, largura](const QString& texto, double recuo = 0,
                                                 double espaco = Espaco) {
            // Each paragraph gets a new child band of the detail band. Its text starts at y
            // espaco, so the gap sits above the text and the band grows with the wrapped lines.
            carta.filha().memo(recuo, espaco, largura - recuo, texto, FonteCarta);
        };
        paragrafo(modelo.introducao);
        if (modelo.paragrafo25) {
            paragrafo(Paragrafo25PorCento);
        }
        paragrafo(QStringLiteral("Com base nos dados do TAVRO, constatamos que em ") +
                  QString::number(id.ano) + QLatin1Char(':'));
        for (const QString& linha : LinhasIndicadoresCarta(entrada.valores)) {
            // The indicator lines are indented and spaced 1.5 apart instead of Espaco, so they
            // read as one list.
            paragrafo(linha, Recuo, 1.5);
        }
        for (const QString& texto : modelo.fecho) {
            paragrafo(texto);
        }

        // The signature sits in the page footer, so it keeps its place at the foot of the page
        // whatever length the paragraphs reach.
        Banda& assinatura = rodapePagina(32);
        assinatura.rotulo(0, 0, largura, QStringLiteral("Atenciosamente,"), FonteCarta,
                          Alinhamento::Centro);
        const QStringList linhasAssinatura = {entrada.assinatura.ministerio,
                                              entrada.assinatura.orgao,
                                              QStringLiteral("SISTEMA TAVRO - TAVRO")};
        for (qsizetype i = 0; i < linhasAssinatura.size(); ++i) {
            // The three signature lines sit at y 14, 19 and 24, below "Atenciosamente," at 0.
            assinatura.rotulo(0, 14 + 5.0 * static_cast<double>(i), largura, linhasAssinatura[i],
                              FonteAssinatura, Alinhamento::Centro);
        }
    }
};

}  // namespace

std::unique_ptr<Relatorio> RelatorioCarta(ModeloCarta modelo, EntradaRelCarta entrada) {
    // The model and the entry are moved into the report, which keeps them while it builds its
    // bands.
    return std::make_unique<TfrmRelCarta>(std::move(modelo), std::move(entrada));
}

std::unique_ptr<Relatorio> MontaCarta(ContextoRelatorio& contexto, FabricaModeloCarta modelo) {
    Declaracao& declaracao = contexto.declaracao;
    // Every letter quotes the values of the folders as they are now: a fresh engine over the
    // rebuilt consolidated folders.
    FonteCalculoDeclaracao fonte(declaracao);
    // The engine is built over the declaration's tree and this source, and is dereferenced below
    // to read the letter's values.
    auto valores = TValoresCalculados::Prepara(declaracao.arvore(), fonte);
    const ConfiguracaoServico& servico = Servico();
    EntradaRelCarta entrada;
    entrada.identificacao = IdentificacaoDe(declaracao);
    entrada.valores = ValoresDaCarta(*valores);
    entrada.assinatura = {servico.ministerio, servico.orgao, servico.sitio};
    // The factory is called with the declaration's real year and the configured site.
    return RelatorioCarta(modelo(declaracao.ano(), servico.sitio), std::move(entrada));
}

DefinicaoRelatorio DefinicaoCarta(const QString& nome, const QString& acaoMenu,
                                  FabricaModeloCarta modelo) {
    // The factory is called with year 0 and an empty site only to read the title for the
    // description. A factory must therefore return its title without depending on those two
    // arguments.
    return {nome, modelo(0, QString()).titulo, acaoMenu,
            [modelo](ContextoRelatorio& contexto) { return MontaCarta(contexto, modelo); }};
}

}  // namespace tavro
