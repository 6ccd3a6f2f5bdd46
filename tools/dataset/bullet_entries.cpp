#include "bullet_entries.h"

#include "bullet_pictures.h"

namespace dataset {

void AppendBulletEntries(std::vector<ImageEntry>& e) {
    using P = PictureStyle;
    // Eight colour rows each. Spin 0 keeps a sprite along its heading, 360 keeps it upright,
    // anything else turns it that many degrees a frame.
    struct Row {
        const char* key;
        const char* picture;
        int size;
        P style;
        int shape;
        double hit;
        double spin;
    };
    static const Row kRows[] = {
        {"Bullet_S", "data/img/Shot/Bullet_S.png", 12, P::Orb, 0, 2.5, 0},
        {"Bullet_M2", "data/img/Shot/Bullet_M2.png", 16, P::Bullet, BulletRice, 3.0, 0},
        {"Bullet_M3", "data/img/Shot/Bullet_M3.png", 16, P::Bullet, BulletKunai, 3.5, 0},
        {"Bullet_M4", "data/img/Shot/Bullet_M4.png", 16, P::Bullet, BulletRing, 4.5, 0},
        {"Bullet_L", "data/img/Shot/Bullet_L.png", 32, P::Orb, 0, 10.0, 0},
        {"Bullet_L2", "data/img/Shot/Bullet_L2.png", 32, P::Bullet, BulletRing, 11.0, 0},
        {"Bullet_L2-1", "data/img/Shot/Bullet_L2-1.png", 32, P::Bullet, BulletRice, 7.0, 0},
        {"Bullet_OnpuS", "data/img/Shot/Bullet_OnpuS.png", 16, P::Bullet, BulletNote, 4.0, 360},
        {"Bullet_OnpuM", "data/img/Shot/Bullet_OnpuM.png", 24, P::Bullet, BulletNote, 7.0, 360},
        {"Bullet_StarS", "data/img/Shot/Bullet_StarS.png", 16, P::Bullet, BulletStar, 4.0, 6},
        {"Bullet_StarL", "data/img/Shot/Bullet_StarL.png", 32, P::Bullet, BulletStar, 9.0, -4},
    };
    for (const Row& r : kRows) {
        e.push_back(MakeImageEntry(kBulletCsv, r.key, r.picture, {8, 8, 1, r.size, r.size})
                        .Paint(r.style, 0xFFFFFF, r.shape)
                        .Hit(r.hit)
                        .Spin(r.spin));
    }
    // One row; it grows, so its picture is large and its hit size follows its scale.
    e.push_back(MakeImageEntry(kBulletCsv, "Bullet_Nuclear", "data/img/Shot/Bullet_Nuclear.png",
                               {1, 1, 1, 64, 64})
                    .Paint(P::Bullet, 0xFFFFFF, BulletNuclear)
                    .Hit(28)
                    .Spin(0));
}

}  // namespace dataset
