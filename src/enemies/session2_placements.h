// The enemies the Session2 script places: each operation is one formation, made of cZako::AddZako
// calls in a fixed order. Positions are read from the play area when the formation is placed,
// and any random draw is taken just before the enemy it belongs to, after the enemies before it
// were set up.
#pragma once

// Kedama drifting down, right of centre on odd spawn numbers and left of it on even ones.
void PlaceSession2Drifter(int waveIndex, int spawnNumber);
// Five fast divers in a row across the top (wave 2).
void PlaceSession2DiverRow();
// One of a burst: a fast Kedama at offsetX from the centre.
void PlaceSession2BurstShot(int offsetX);
// A slow Kedama anywhere across the top.
void PlaceSession2StrayDrifter();
// A pair of Kedama from the two sides of a band at offsetY from the centre (wave 5).
void PlaceSession2BandPair(double offsetY);
// The enemy of column 0..4 (waves 10..14); refills is how often the column was filled before.
void PlaceSession2Column(int column, int refills, int frame);
// The type-7 streams of frames 5730..6150, each placed by the frame's own test.
void PlaceSession2RightStream();
void PlaceSession2LeftStream();
void PlaceSession2SideStreams();
// The type-8 groups of frames 6195, 6315 and 6435 (group 0..2).
void PlaceSession2LancerGroup(int group);
// The four type-7 streams of frames 6720..7150, from all four sides.
void PlaceSession2CrossStreams();
// Wave 30: three abreast on odd spawn numbers, two on even ones.
void PlaceSession2Guards(int spawnNumber);
// Wave 31: six abreast high above the top.
void PlaceSession2Line();
// Wave 32: the pattern of the spawn number's last digit.
void PlaceSession2Pattern(int spawnNumber);
// Wave 35: the V of seven.
void PlaceSession2Vee();
// The dark sky's crossing streams: from the right (wave 50) and from the left (wave 51).
void PlaceSession2RightCrosser();
void PlaceSession2LeftCrosser();
// Wave 60: the lone type-13 enemy.
void PlaceSession2Sentinel();
// The trios of waves 65, 66, 80..83 (trio 0..5, in that order), by spawn number 1..3.
void PlaceSession2Trio(int trio, int spawnNumber);
// A Kedama falling anywhere across the wide top (frames 15850..17600).
void PlaceSession2Rain();
// Wave 55: formation 0..9 of the lancers.
void PlaceSession2Formation(int formation);
// The ray lines that mark lane group 0..3, and the rushers that follow them.
void MarkSession2Lanes(int group);
void PlaceSession2Rushers(int group);
// The pair of frames 18200..19000: one from the right, then one from the left.
void PlaceSession2CrosserPair();
