#pragma once

#include <string_view>

// Every node name, path and tag the game looks up in a level. A level's roles (game/core/Level)
// are spelled from these, and so are the paths a component looks up below its own node, so a
// renamed node is changed here once and the content check holds every scene to the new name.
namespace game::paths {

// The roots of a level.
inline constexpr std::string_view kGameManager = "[GameManager]";
inline constexpr std::string_view kPlayer = "[Player]";
inline constexpr std::string_view kCanvas = "_UICanvasGame";
// Found by name wherever it is: the touch-controls canvas is its own root.
inline constexpr std::string_view kAchievements = "Achievements";

// Tags.
inline constexpr std::string_view kGameManagerTag = "GameManager";
inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr std::string_view kMainCameraTag = "MainCamera";
inline constexpr std::string_view kItemTag = "Item";
inline constexpr std::string_view kBookTag = "Book";

// Below the game manager.
inline constexpr std::string_view kInventoryHolder = "InventoryHolder";
inline constexpr std::string_view kMusicPlayer = "MusicPlayer";

// Below the player.
inline constexpr std::string_view kFpRig = "FPCameraGO";
inline constexpr std::string_view kFpCamera = "FPCameraGO/FPCamera";
inline constexpr std::string_view kTpCamera = "FPCameraGO/TPRoot/TPCamera/TpCamItself";
inline constexpr std::string_view kWaterCheckPoint = "WaterCheckPoint";
inline constexpr std::string_view kTpBody = "TPPlayer/TPC_Knight";
inline constexpr std::string_view kMeleeWeapon = "FPCameraGO/FPCamera/EquipmentGO/WeaponsMeleeGO";
// The holders of the worn models; their children are named by the items (`Item::itemGOName`).
inline constexpr std::string_view kMeleeHolder = "FPCameraGO/FPCamera/EquipmentGO/AttackCollider";
inline constexpr std::string_view kRangedHolder = "FPCameraGO/FPCamera/EquipmentGO/WeaponsRangedGO";
inline constexpr std::string_view kShieldHolder = "FPCameraGO/FPCamera/EquipmentGO/ShieldsGO";

// Below the game canvas.
inline constexpr std::string_view kHealthBar = "HealthStaminaMana/Health/BarHealth";
inline constexpr std::string_view kStaminaBar = "HealthStaminaMana/Stamina/BarStamina";
inline constexpr std::string_view kManaBar = "HealthStaminaMana/Mana/BarMana";
inline constexpr std::string_view kStaminaMarker = "HealthStaminaMana/StaminaRED";
inline constexpr std::string_view kMoney = "InventorySkillsQuestLog/MoneyTxt";
inline constexpr std::string_view kInventoryMarker = "InventoryRED";
inline constexpr std::string_view kCrest = "Crest_enabled";
inline constexpr std::string_view kAttributes = "Attributes";
inline constexpr std::string_view kAttackIndicator = "Attributes/AttackMOD";
inline constexpr std::string_view kArmorIndicator = "Attributes/ArmorMOD";
inline constexpr std::string_view kHealthIndicator = "Attributes/HealthMOD";
inline constexpr std::string_view kSlowIcon = "Attributes/Speed_1";
inline constexpr std::string_view kSlowerIcon = "Attributes/Speed_2";
inline constexpr std::string_view kRedKey = "Key_red";
inline constexpr std::string_view kYellowKey = "Key_yellow";
inline constexpr std::string_view kBlueKey = "Key_blue";
inline constexpr std::string_view kInventoryScreen = "InventoryScreen";
// Below the inventory screen.
inline constexpr std::string_view kSlotRow = "InventoryScrollRect/Slots";

// The touch-controls canvas's buttons and markers, found by name.
inline constexpr std::string_view kFireButton = "fireBtn";
inline constexpr std::string_view kFireGreyed = "fireBtnFalse";
inline constexpr std::string_view kFireMarker = "fireBtnFalseRED";
inline constexpr std::string_view kJumpButton = "jumpBtn";
inline constexpr std::string_view kJumpGreyed = "jumpBtnFalse";
inline constexpr std::string_view kJumpMarker = "jumpBtnFalseRED";

// The NPCs and what they look for.
inline constexpr std::string_view kNpcTag = "Npc";
inline constexpr std::string_view kSkeletonTag = "Skeleton";
inline constexpr std::string_view kLocationZoneTag = "LocationZone";
inline constexpr std::string_view kQuests = "[Quests]";
inline constexpr std::string_view kEditorCamera = "_EditorCamera";
// Below the game canvas: the charge indicator, the damage numbers over the NPC struck, the
// splashes of a wound and of a parry, and the ring's glow.
inline constexpr std::string_view kPowerAttackIndicator = "Attributes/Attack";
inline constexpr std::string_view kNpcDamageText = "HealthStaminaMana/Health_NPC_01/HealthText";
inline constexpr std::string_view kNpcBackstabText =
    "HealthStaminaMana/Health_NPC_01/HealthTextBack";
inline constexpr std::string_view kWoundSplash = "splash_red";
inline constexpr std::string_view kParrySplash = "splash_black";
inline constexpr std::string_view kRingInUse = "Ring_enabled";
// Below the player: the source the shield's impacts sound on.
inline constexpr std::string_view kShieldBashAudio = "Audio/ShieldBash";
// The level exit's floor, below "Staircase_Portal".
inline constexpr std::string_view kExitFloor = "Staircase_Portal/Floor_Teleport";

// What the player reaches in the world: tags, the enemy display on the game canvas and the
// markers below an NPC.
inline constexpr std::string_view kIngredientTag = "Ingredient";
inline constexpr std::string_view kUntaggedTag = "Untagged";
inline constexpr std::string_view kNpcHealthPanel = "HealthStaminaMana/Health_NPC_01";
inline constexpr std::string_view kNpcBossIcon = "HealthStaminaMana/Health_NPC_01/BossIcon";
inline constexpr std::string_view kNpcHealthBar = "HealthStaminaMana/Health_NPC_01/BarHealth";
inline constexpr std::string_view kTargetTp = "HealthStaminaMana/TargetTp";
inline constexpr std::string_view kTargetTpNormal = "HealthStaminaMana/TargetTp/Normal";
inline constexpr std::string_view kTargetTpRed = "HealthStaminaMana/TargetTp/Red";
inline constexpr std::string_view kNpcTarget = "base/Target";
inline constexpr std::string_view kNpcTargetRed = "base/TargetRed";

// Words in names that the rules read: a bow's name holds "Bow"; a stabler is no merchant who
// counts; animals and beasts carry no talk; wooden and iron shields ring as wood when struck.
inline constexpr std::string_view kBowWord = "Bow";
inline constexpr std::string_view kStablerWord = "STABLER";
inline constexpr std::string_view kAnimalWord = "ANIMAL";
inline constexpr std::string_view kBeastWord = "Beast";
inline constexpr std::string_view kWoodWord = "Wood";
inline constexpr std::string_view kIronWord = "Iron";
// A patroller walks on from a point whose name holds this.
inline constexpr std::string_view kPatrolPointWord = "PatrolPoint";
// A player weapon's model named for the portrait may carry this before its weapon's name.
inline constexpr std::string_view kGhostWord = "Ghost";

// The armoury's carousels, in the main menu: the picture panel whose sprite springs at each
// turn, and below the canvas the watch-advert offer shown while coins are short and the fade
// the play button runs.
inline constexpr std::string_view kCarouselPanel = "Panel";
inline constexpr std::string_view kCarouselSprite = "2D item sprite";
inline constexpr std::string_view kWatchAdsOffer = "[MainMenu]/LeftText/WatchAds";
inline constexpr std::string_view kSceneLoadingFade = "SceneLoading/Fade";
// The level's end: the black overlay on the game canvas that fades each level in and out, the
// gates picture over the loading screen, and the node of the interstitial shown at breaks.
inline constexpr std::string_view kFade = "fade";
inline constexpr std::string_view kLoadingGates = "loading/Gates_alpha";
inline constexpr std::string_view kInterstitialAtBreaks = "InterstitialAtBreaks";
// The pause menu and its dialogs, below the game canvas: the pause menu with its Continue button
// and its quit dialog, the quest pop-up's button, the warning dialog, the controls screen and
// the gates over the loading screen. The death screen is the copy the player's death makes, with
// a loading screen and a warning of its own; the level's enemies are one root.
inline constexpr std::string_view kPauseMenu = "PauseMenu";
inline constexpr std::string_view kPauseContinue = "PauseMenu/PauseBar/BtnContinue";
inline constexpr std::string_view kQuitDialog = "PauseMenu/QuitDialog";
inline constexpr std::string_view kQuestPopupContinue = "QuestPopup/BtnContinue";
inline constexpr std::string_view kWarning = "Warning";
inline constexpr std::string_view kControls = "Controls";
inline constexpr std::string_view kLoading = "loading";
inline constexpr std::string_view kDeathCanvas = "_UICanvasGameOnDeath(Clone)";
inline constexpr std::string_view kEnemies = "[Enemies]";
// The adverts in the main menu: the warning shown after a rewarded video failed, its window
// with the countdown and the countdown's display; the cover over the menu's first moments and
// the highlights of its buttons that come after it.
inline constexpr std::string_view kMenuWarning = "_UICanvasGame/[MainMenu]/Warning";
inline constexpr std::string_view kMenuWarningWindow =
    "_UICanvasGame/[MainMenu]/Warning/WarningWindow";
inline constexpr std::string_view kMenuWarningTimer =
    "_UICanvasGame/[MainMenu]/Warning/WarningWindow/Timer";
inline constexpr std::string_view kScreenProtector = "_UICanvasGame/ScreenProtector";
inline constexpr std::string_view kInventoryButtonFlashes =
    "_UICanvasGame/[MainMenu]/Header/InventoryButton/flashes";
inline constexpr std::string_view kShopButtonFlashes =
    "_UICanvasGame/[MainMenu]/Header/ShopButton/flashes";
inline constexpr std::string_view kLeftTextFlashes = "_UICanvasGame/[MainMenu]/LeftText/flashes";

// The world's pieces: the outdoor weather (a root), and below the game canvas the crosshair, the
// warnings that a door's key is missing, the quest marker, the quest log's rows on the character
// sheet and the tutorial hints.
inline constexpr std::string_view kWeather = "Weather";
inline constexpr std::string_view kCrosshair = "Crosshair";
inline constexpr std::string_view kRedKeyMissing = "Key_red_no";
inline constexpr std::string_view kYellowKeyMissing = "Key_yellow_no";
inline constexpr std::string_view kBlueKeyMissing = "Key_blue_no";
inline constexpr std::string_view kQuestMarker = "QuestMarker";
inline constexpr std::string_view kQuestLog = "Sheet/QuestLog";
inline constexpr std::string_view kTutorials = "Tutorials";

} // namespace game::paths
