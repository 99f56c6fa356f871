// Case study: Nile valley deposits. A hotel with a basement goes on a raft; the heading
// "Recommendations :" opens the whole recommendation in one panel.
#include "vandrel/pages/case_study.h"
#include "vandrel/pages/pages.h"

#include "framework/page.h"

namespace vandrel::pages {

namespace {

// Works a raft foundation through from a boring log to a drawn section, with the answer hidden in
// one panel until its heading is clicked. The page adds the panel, recommendation fills it with
// text and drawing, and a second CaseStudy puts the question and the log on the page itself. The
// calculation in the text is written out by hand from the log's layers, compressibilities and
// water table, so a change to the log does not reach it. Visibility of the panel is the state that
// the handlers share.
const BoringLog kLog{
    .top = 3060,
    .bottom = 18,
    .perMetre = 265,
    .scale = {{5, "5"}, {10, "10"}, {15, "15"}},
    .strata = {{0, 1.75f, "Fill (silt,sand,roots)", strataInk::fill, tv::FillStyle::UpwardDiagonal,
                strataInk::fillHatch},
               {1.75f, 5, "Brown very stiff silty clay", strataInk::orange},
               {5, 8.5f, "Grayish brown stiff silty clay", strataInk::brown},
               {8.5f, 12, "Medium to fine sand, trace silt", strataInk::lightYellow},
               {12, 18, "Well graded sand", strataInk::yellow}},
    .blows = {{9.5f, "22"}, {12.5f, "29"}, {15.5f, "36"}},
    .laboratory = true,
    .strength = {{2.5f, "2.2"}, {4, "2.4"}, {6, "1.7"}, {7.5f, "1.6"}},
    .compressibility = {{3, "0.007"}, {7, "0.026"}},
    .waterTable = 2,
};

// Fills the reinforced raft; the lighter kPlainRaft marks the plain concrete under it, and
// kOutline edges both as well as the wall and column.
constexpr tv::Colour kRaft = tv::RGB(64, 112, 64);
constexpr tv::Colour kPlainRaft = tv::RGB(128, 160, 128);
constexpr tv::Colour kOutline = tv::RGB(64, 96, 64);

// The recommendation: three numbered paragraphs over the section of the basement on its raft.
void recommendation(tv::PageData& d) {
  CaseStudy s(d, kLook, "Picture1");
  const std::string paragraphs[] = {
      "بفرض أن منسوب التأسيس على عمق " + quantity(arabicDecimal("4.00"), "متر") + "، أي نحو " + quantity("2", "متر") +
          " تحت منسوب المياه الجوفية، يكون متوسط الإجهاد عليه نحو " + quantity("16", "طن/م2") +
          "، وبطرح وزن التربة المزالة (نحو " + quantity("7", "طن/م2") + ") يكون الإجهاد الصافي نحو " +
          quantity("9", "طن/م2") + ".",
      // mv x net stress x thickness: 0.007 x 0.9 x 100 cm and 0.026 x 0.9 x 350 cm.
      "هبوط اللبشة مجموع هبوط طبقتي الطين، وهبوط كل طبقة حاصل ضرب معامل التغير الحجمي في زيادة الإجهاد وفي "
          "السمك: نحو " + quantity(arabicDecimal("0.6"), "سم") + " للعليا (" + quantity("1", "متر") + ") و" +
          quantity(arabicDecimal("8.2"), "سم") + " للسفلى (" + quantity(arabicDecimal("3.5"), "متر") +
          ")، فالهبوط الكلي نحو " + quantity("9", "سم") + "، وهو مقبول للبشة.",
      // The allowable stress is a bearing-capacity limit; the settlement is worked at the stress
      // the building applies, 0.9 kg/cm2, which governs (at 1.75 the same sum gives about 17 cm).
      "الإجهاد الصافي المسموح به نحو " + quantity(arabicDecimal("1.75"), "كجم/سم2") +
          " من قدرة التحمل بقيم qun (أقلها " + quantity(arabicDecimal("1.6"), "كجم/سم2") +
          ") بمعامل أمان 3، والهبوط يحكمه الإجهاد الفعلي نحو " +
          quantity(arabicDecimal("0.9"), "كجم/سم2") + ". لذلك يُوصى بلبشة مسلحة على خرسانة عادية "
          "على عمق " + quantity(arabicDecimal("4.00"), "متر") + " مع عزل البدروم ضد المياه.",
  };
  const char* numbers[] = {"(1)", "(2)", "(3)"};
  for (int i = 0; i < 3; ++i) {
    const float top = 120 + 1215 * static_cast<float>(i);
    s.arabicNote(150, 4260, top, paragraphs[i]);
    s.arabicLabel({4560, top}, numbers[i], Side::Right);
  }

  // The basement on its raft, 4.00 m from ground level to the underside of the raft.
  constexpr float g = 4440, under = 6040, rcTop = 5680, pcTop = 5920;
  s.masonryWall(900, g - 240, 150, 240);
  s.earth(g, 480, 900);
  s.path({{900, g}, {1050, g}, {1050, rcTop}, {900, rcTop}}, kOutline, 2, true);  // basement wall
  s.path({{1050, g}, {3900, g}, {3900, g + 60}, {1050, g + 60}}, ink::ground, 1, true);  // ground-floor slab
  s.path({{2400, g + 60}, {2400, rcTop}}, kOutline, 2);
  s.path({{2550, g + 60}, {2550, rcTop}}, kOutline, 2);
  s.face(900, rcTop, 3000, pcTop - rcTop, kRaft);
  s.path({{900, rcTop}, {3900, rcTop}, {3900, pcTop}, {900, pcTop}}, kOutline, 1, true);
  s.face(840, pcTop, 3120, under - pcTop, kPlainRaft);
  s.path({{840, pcTop}, {3960, pcTop}, {3960, under}, {840, under}}, kOutline, 1, true);
  s.waterMark(690, g + 2.0f * (under - g) / 4.0f);  // the log's water table, 2.0 m down
  s.stressArrows(4110, under);
  s.dimension({330, g}, {330, under});
  s.arabicLabel({1350, under + 140}, "لبشة مسلحة", Side::Right, Pt{1500, rcTop + 120}, Wording::Fixed, ink::purple);
  s.figure({1700, g + 600}, "Basement", ink::black, false, tv::Pointer::Custom);
  s.figure({330, g + 450}, "4.00 m", ink::purple);
  s.figure({3500, under + 245}, "qa = 1.75 kg/cm2", ink::purple, false);
}

}  // namespace

tv::PageDef form23(const PageLinks& links, const Style& style) {
  tv::PageDef def = tv::chrome::page(links, style, [](tv::PageData& d) {
    d.add(detailPanel("Picture1", 6795, 1725, 4695, 6390, true));
    d.add(recommendations("Label6", 6720, 1425, true));
    d.add(underline("Line17", 6720, 8565, 1650, ink::blue, true));
    recommendation(d);

    CaseStudy p(d);
    p.caseTitle(1440, "Nile valley deposits");
    p.paragraph(1740,
                "A hotel with a basement and nine floors is to be built in Mohandesseen, Giza. The boring log of its "
                "site, with the results of the laboratory tests, is shown below. Give your recommendations on the "
                "type, depth and allowable stress of the foundation.");
    // The returned level is dropped, since nothing is placed under this log.
    p.boringLog(kLog);
  });
  def.onLoad([](tv::Page& p) { p.el("Picture1").setVisible(false); });
  def.on("Label6", tv::Event::Click, [](tv::Page& p, int) { p.el("Picture1").setVisible(true); });
  // A double click inside the shown panel closes it.
  def.onPage(tv::Event::DblClick, [](tv::Page& p, int) { p.el("Picture1").setVisible(false); });
  return def;
}

}  // namespace vandrel::pages
