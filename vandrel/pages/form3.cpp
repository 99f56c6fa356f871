// Definition, purpose and engineering of foundations, with the Arabic introduction of the
// volume in the right column.
#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

// Goes with kTextLeft in the left-hand paragraph calls below; the two together must stay under
// 6825, or the English text would run into the Arabic.
constexpr float kColumnWidth = 5190;  // the left column, clear of the Arabic one at 6,825

}  // namespace

// The callback wraps the page data in a Leaf and places each block at a fixed top. Nothing flows,
// so a paragraph that grows does not push down what follows; the later tops must then be moved by
// hand.
tv::PageDef form3(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    Leaf p(d);
    p.heading(1410, "1. Definition");
    // The returned string is kept because the keyword calls need it to tell which paragraph their
    // word belongs to.
    const std::string definition = p.paragraph(
        kFirstParagraphTop,
        "A foundation is the interface element between the superstructure and the underlying soil or rock. It is "
        "the lowest part of a structure: it receives all the loads of the building above it and passes them on to "
        "the ground.",
        kTextLeft, kColumnWidth);
    // These words repeat the paragraph's own spelling, so rewording the paragraph means checking
    // them too.
    p.keyword(definition, "interface");
    p.keyword(definition, "superstructure");
    p.keyword(definition, "underlying");

    p.heading(2970, "2. Purpose of Foundation");
    // Starts 375 below its heading (2970 + 375 = 3345), the same step as from 4755 to 5130 in the
    // next section.
    p.paragraph(3345,
                "The purpose of a foundation is to transfer the loads of the superstructure to the soil safely and at "
                "the least cost: the soil beneath it must not fail in shear, and the total and differential "
                "settlements of the structure must stay within what the structure can bear without damage.",
                kTextLeft, kColumnWidth);

    p.heading(4755, "3. Foundation Engineering");
    p.paragraph(5130,
                "Foundation engineering is the application of soil mechanics, together with structural engineering, "
                "to predict how masses of earth respond to excavation and to the loads placed on them, and to design "
                "the foundations that suit them.",
                kTextLeft, kColumnWidth);
    // Second paragraph under the same heading, 1140 below the first, which therefore has to fit in
    // that height.
    const std::string judgement = p.paragraph(
        6270,
        "Soil is a natural material that varies from place to place and with depth, and truly representative "
        "samples of it are hard to obtain. Foundation design therefore depends largely on art: the application of "
        "engineering judgment built on experience.",
        kTextLeft, kColumnWidth);
    p.keyword(judgement, "representative");
    // These three letters occur once in this paragraph, so the match is unambiguous; a word such
    // as "part" added earlier could change that.
    p.keyword(judgement, "art");

    // The Arabic introduction: a larger face, right to left, without a bullet.
    p.arabicTitle(11340, 1260, "تمهيد", 24, true);
    // The text spans 6825 to 11340, a width of 4515, and shares its right edge with the title
    // above.
    p.arabic(1920,
             "الأساس هو الجزء من المنشأ الذي ينقل أحماله إلى التربة التي يرتكز عليها، ويجب أن يتم هذا النقل بأمان "
             "ودون هبوط يضر بالمنشأ. ويستعين المهندس بعلم ميكانيكا التربة لتقدير قدرة تحمل التربة وحساب الهبوط "
             "المتوقع للأساسات. غير أن التربة الطبيعية تتغير خواصها من موقع إلى آخر ومن عمق إلى عمق تغيرًا لا يمكن "
             "حصره، ولذلك يبقى للحكم الهندسي وللخبرة وزن كبير في تصميم الأساسات.",
             6825, 11340, 0, tv::font("MS Sans Serif", 12, false, 178));
  });
}

}  // namespace vandrel::pages
