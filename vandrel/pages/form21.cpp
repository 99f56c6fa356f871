// Case study: deep sand at a desert area. The recommendations for a house without and with a
// basement open in two panels above their links.
#include "vandrel/pages/case_study.h"
#include "vandrel/pages/pages.h"

#include "framework/page.h"

namespace vandrel::pages {

namespace {

// Depths are in metres and `top` is in page twips: at 150 twips a metre the 11 m log is 1650 twips
// long. The stratum's lower limit has to agree with `bottom`.
const BoringLog kLog{
    .top = 3360,
    .bottom = 11,
    .perMetre = 150,
    .scale = {{5, "5"}, {10, "10 "}},
    .strata = {{0, 11, "Well graded sand, trace fine gravel", strataInk::lightYellow}},
    .blows = {{1.5f, "13"}, {3, "18"}, {4.5f, "22"}, {6.5f, "31"}, {9, "48"}},
};

}  // namespace

// The builder creates the elements, and the handlers bound afterwards find them by name, so a name
// changed in one place must change in the other.
tv::PageDef form21(const PageLinks& links, const Style& style) {
  tv::PageDef def = tv::chrome::page(links, style, [](tv::PageData& d) {
    // Each panel ends just above its link: 2055 + 1230 = 3285 against 3405, and 4635 + 1710 = 6345
    // against 6390.
    d.add(detailPanel("Picture1", 7665, 2055, 3225, 1230, true));
    d.add(detailPanel("Picture2", 6780, 4635, 3660, 1710, true));
    d.add(recommendations("Label19", 6585, 1440, false));
    d.add(panelLink("label33", "Without basement", 8430, 3405));
    d.add(panelLink("Label18", "With basement", 8430, 6390));
    d.add(linkBullet("Shape4", 3435));
    d.add(linkBullet("Shape5", 6420));
    d.add(underline("Line38", 6600, 8445, 1665, ink::blue, true));
    // Line21 belongs to label33 and Line36 to Label18, each 195 twips below its link's top; the
    // handlers switch them on and off.
    d.add(underline("Line21", 8430, 9930, 3600, ink::pink, false));
    d.add(underline("Line36", 8460, 9705, 6585, ink::pink, false));

    // The depths drawn here, 1.50 m and 3.50 m, are repeated in the foundation-depth paragraph
    // below and must match it.
    CaseStudy(d, kLook, "Picture1").footingSection({"qa = 1.75 kg/cm2", "1.50 m", ink::purple});
    CaseStudy(d, kLook, "Picture2").basementSection({"qa = 2.00 kg/cm2", "3.50 m", tv::RGB(64, 0, 64)});

    CaseStudy p(d);
    p.heading(1410, "5.5 Case studies");
    p.caseTitle(kFirstParagraphTop, "Deep sand formation at desert area");
    p.paragraph(2055,
                "A house of five floors is to be built in New Cairo City; the boring log of its site is shown "
                "below. Give your recommendations on the type, depth and allowable stress of the foundation, "
                "for the house without and with a basement.");
    // The three paragraphs on the left hang from the value the log returns, so they move with it.
    const float below = p.boringLog(kLog);
    const float top = below + 120;
    // Five floors at 1.0 to 1.5 t/m2 each give the 5 to 7.5 t/m2 in the text.
    p.leadParagraph(top, "نوع الأساس:",
                    " متوسط إجهاد المبنى نحو 5 إلى " + arabicDecimal("7.5") +
                        " طن/م2، وهو أقل كثيرًا من قدرة تحمل التربة التي تدل عليها اختبارات الاختراق القياسي، فتكفي القواعد "
                        "المنفصلة المربوطة بالسملات.",
                    kTextLeft);
    // A little more than a line apart, as on the next page, so that each paragraph stands on its own.
    p.leadParagraph(top + 1020, "عمق التأسيس:",
                    " بدون بدروم يكون عمق التأسيس نحو " + arabicDecimal("1.50") +
                        " متر تحت منسوب الدور الأرضي، وهو ما يكفي لسمك القواعد والسملات والأرضية، ومع البدروم يكون "
                        "نحو " + arabicDecimal("3.50") + " متر.",
                    kTextLeft);
    p.leadParagraph(top + 2040, "إجهاد التأسيس الصافي المسموح به:",
                    " يُحدَّد من عدد الضربات بعد تصحيحه، لقواعد يصل عرضها إلى نحو " + arabicDecimal("2.00") +
                        " متر، في الحالتين: بدون بدروم ومع بدروم.",
                    kTextLeft);
    // Stands in the right column at a fixed top under the second link, so it does not move with
    // the log.
    p.leadParagraph(6960, "ملاحظة:",
                    " قد تحتوي التكوينات الرملية في المدن الجديدة على طبقات من الطين، والرمل المتماسك بالطين "
                    "والأكاسيد والجير قد يكون قويًا وهو جاف، ولكنه ينهار إذا غُمرت الأساسات المقامة عليه بالماء.",
                    6600, 11340);
  });
  // Both panels start closed on each load, until a link is clicked.
  def.onLoad([](tv::Page& p) {
    p.el("Picture1").setVisible(false);
    p.el("Picture2").setVisible(false);
  });
  // A click only opens its own panel and leaves the other as it is, so both can be open together.
  def.on("label33", tv::Event::Click, [](tv::Page& p, int) { p.el("Picture1").setVisible(true); });
  def.on("Label18", tv::Event::Click, [](tv::Page& p, int) { p.el("Picture2").setVisible(true); });
  def.on("label33", tv::Event::MouseMove, [](tv::Page& p, int) {
    p.el("label33").setForeColor(ink::red);
    p.el("Line21").setVisible(true);
  });
  def.on("Label18", tv::Event::MouseMove, [](tv::Page& p, int) {
    p.el("Label18").setForeColor(ink::red);
    p.el("Line36").setVisible(true);
  });
  // After the chrome's hover off, which it bound first.
  def.onPage(tv::Event::MouseMove, [](tv::Page& p, int) {
    // Resets both links at once, since the handler is not told which one the pointer has left.
    p.el("Label18").setForeColor(ink::blue);
    p.el("label33").setForeColor(ink::blue);
    p.el("Line21").setVisible(false);
    p.el("Line36").setVisible(false);
  });
  // A double click inside a shown panel closes both; the underlines show until the pointer
  // next crosses the page.
  def.onPage(tv::Event::DblClick, [](tv::Page& p, int) {
    p.el("Picture1").setVisible(false);
    p.el("Picture2").setVisible(false);
    // Only the lines come back here; the links' colours stay as they were.
    p.el("Line21").setVisible(true);
    p.el("Line36").setVisible(true);
  });
  return def;
}

}  // namespace vandrel::pages
