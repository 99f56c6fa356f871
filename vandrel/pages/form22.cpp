// Case study: sand with a swelling clay layer at a desert area. The same house as the case
// before, its recommendations without and with a basement in two panels above their links.
#include "vandrel/pages/case_study.h"
#include "vandrel/pages/pages.h"

#include "framework/page.h"

namespace vandrel::pages {

namespace {

// Poses the house problem for a site where clay lies between two sands, and lets two links open
// the matching sections. The page is built first, with the Arabic answers placed from the level
// that boringLog returns, and the handlers are bound afterwards to elements looked up by name.
// Clicks and double clicks change the panels' visibility, while pointer moves change the link
// colours and pink underlines. The strata must join without gaps, as here at 2.75 and 5.5 m, and
// end at the log's bottom of 11 m.
const BoringLog kLog{
    .top = 3300,
    .bottom = 11,
    .perMetre = 180,
    .scale = {{5, "5"}, {10, "10"}},
    .strata = {{0, 2.75f, "Medium to fine sand", strataInk::lightYellow},
               {2.75f, 5.5f, "Gray to brown clay (swelling)", strataInk::grey, tv::FillStyle::None, strataInk::swelling,
                Stratum::Mark::Streaks},
               {5.5f, 11, "Well graded sand", strataInk::lightYellow}},
    .blows = {{1.5f, "12"}, {7, "33"}, {9.5f, "45"}},
    .laboratory = true,
    .water = {{4, "10.3"}},
};

}  // namespace

tv::PageDef form22(const PageLinks& links, const Style& style) {
  tv::PageDef def = tv::chrome::page(links, style, [](tv::PageData& d) {
    // Ends at 1,920 + 1,230 = 3,150, above its link at 3,405; the second panel ends at 6,195,
    // above its link at 6,405. A taller panel has to start higher to keep clear of its link.
    d.add(detailPanel("Picture1", 7530, 1920, 3225, 1230, false));
    d.add(detailPanel("Picture2", 7260, 4080, 3660, 2115, false));
    d.add(recommendations("Label6", 6585, 1440, false));
    d.add(panelLink("label33", "Without basement", 8400, 3405));
    d.add(panelLink("Label7", "With basement", 8400, 6405));
    d.add(linkBullet("Shape20", 3435));
    d.add(linkBullet("Shape19", 6420));
    d.add(underline("Line17", 6600, 8445, 1665, ink::blue, true));
    // Belongs to label33, and Line18 to Label7: the hover handlers rely on this pairing, which the
    // names do not show.
    d.add(underline("Line19", 8415, 9915, 3615, ink::pink, false));
    d.add(underline("Line18", 8430, 9675, 6600, ink::pink, false));

    // A depth of 1.50 m leaves 2.75 - 1.50 = 1.25 m of sand over the clay, which is the "more than
    // one metre" of the text.
    CaseStudy(d, kLook, "Picture1").footingSection({"qa = 1.50 kg/cm2", "1.50 m", ink::purple});
    // At 3.50 m the excavation is inside the clay, which reaches from 2.75 to 5.5 m. The extra
    // "1.00" is the thickness of the sand replacement that the second paragraph describes.
    CaseStudy(d, kLook, "Picture2").basementSection({"qa = 1.50 kg/cm2", "3.50 m", tv::RGB(64, 0, 64)}, "1.00");

    CaseStudy p(d);
    p.caseTitle(1440, "Sand formation with intermediate swelling clay layer at desert area");
    p.paragraph(1980,
                "The same house of five floors is to be built at another site in the desert, whose boring log is "
                "shown below. Give your recommendations on the type, depth and allowable stress of the "
                "foundation, without and with a basement.");
    const float below = p.boringLog(kLog);
    // The final false turns off the underline of the lead words; the right edge is passed because
    // it comes before that flag. The stress and depth repeat those of the footing section and must
    // change with them.
    p.leadParagraph(below + 120, "بدون بدروم:",
                    " يكون التأسيس على عمق " + arabicDecimal("1.50") +
                        " متر في الرمل الطبيعي الذي يزيد سمكه تحت القواعد على متر واحد، بإجهاد صافٍ مسموح به " +
                        arabicDecimal("1.50") +
                        " كجم/سم2، ولا يُزاد على ذلك مهما ارتفع عدد الضربات، بسبب طبقة الطين أسفله، مع ربط القواعد "
                        "بسملات عند منسوبها.",
                    kTextLeft, kTextRight, false);
    // A paragraph's space below the first: without lead-word underlines, only the space tells them apart.
    p.leadParagraph(below + 1455, "مع بدروم:",
                    " يصل الحفر إلى طبقة الطين، فيُزال جزء منها تحت الأساسات ويُستبدل بطبقة إحلال من الرمل المدكوك "
                    "سمكها نحو متر، ويبقى نوع الأساس والإجهاد المسموح به كما في الحالة السابقة.",
                    kTextLeft, kTextRight, false);
    // Stands at a fixed level in the right column, below the second link at 6,405, so it does not
    // move with the log.
    p.leadParagraph(6960, "ملاحظات:",
                    " تمتد طبقة الإحلال خارج حدود القواعد، وتُحمى من الجوانب بحائط من الدبش إذا كان من المحتمل أن "
                    "يُحفر بجوارها.",
                    6600, 11340);
  });
  def.on("label33", tv::Event::Click, [](tv::Page& p, int) { p.el("Picture1").setVisible(true); });
  def.on("Label7", tv::Event::Click, [](tv::Page& p, int) { p.el("Picture2").setVisible(true); });
  // Lights the link and leaves the reset to the page's own MouseMove handler.
  def.on("label33", tv::Event::MouseMove, [](tv::Page& p, int) {
    p.el("label33").setForeColor(ink::red);
    p.el("Line19").setVisible(true);
  });
  def.on("Label7", tv::Event::MouseMove, [](tv::Page& p, int) {
    p.el("Label7").setForeColor(ink::red);
    p.el("Line18").setVisible(true);
  });
  // After the chrome's hover off, which it bound first.
  def.onPage(tv::Event::MouseMove, [](tv::Page& p, int) {
    p.el("label33").setForeColor(ink::blue);
    p.el("Line19").setVisible(false);
    p.el("Label7").setForeColor(ink::blue);
    p.el("Line18").setVisible(false);
  });
  // A double click inside a shown panel closes both.
  def.onPage(tv::Event::DblClick, [](tv::Page& p, int) {
    // The handler does not learn which panel was clicked, so it hides both. The underlines are
    // left as they are.
    p.el("Picture1").setVisible(false);
    p.el("Picture2").setVisible(false);
  });
  return def;
}

}  // namespace vandrel::pages
