// The producers of the sample data root, one file each. Add a new producer here and to the
// list in sample_root.cpp.
#pragma once

class SampleRoot;

void produceFonts(SampleRoot& root);
void produceCharacters(SampleRoot& root);
void produceCharaPreview(SampleRoot& root);
void produceFeelers(SampleRoot& root);
void produceUi(SampleRoot& root);
// The title's key help and language helps (a part of produceUi).
void produceTitleHelps(SampleRoot& root);
void produceSettingsScreen(SampleRoot& root);
void produceOptionSheet(SampleRoot& root);
void produceModeListSheet(SampleRoot& root);
void produceResultSheet(SampleRoot& root);
void produceRankingSheet(SampleRoot& root);
void produceLevelUpSheet(SampleRoot& root);
void produceQuestTargets(SampleRoot& root);
void produceAccessPicture(SampleRoot& root);
void produceQuestMessages(SampleRoot& root);
void producePanelPictures(SampleRoot& root);
void producePortraits(SampleRoot& root);
void produceEffects(SampleRoot& root);
void produceSounds(SampleRoot& root);
void produceSoundBanks(SampleRoot& root);

void produceMaps(SampleRoot& root);
void produceQuestMaps(SampleRoot& root);
void produceMovies(SampleRoot& root);
