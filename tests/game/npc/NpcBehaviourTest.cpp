/*
 * Puts NPCs into chosen situations, steps the engine and checks their AI fields, the game
 * manager's lists and the log. An NPC is spawned and configured, stepped so that it starts, then
 * pushed into a situation by moving someone or by setting its target and sight fields by hand, and
 * stepped again for its reaction. Player, manager and scene come from the fixture, so cases looped
 * inside one test share them. Such loops destroy their nodes and step once more, or a leftover NPC
 * could take part in the next case.
 */
#include "engine/physics/BoxCollider.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/npc/NPCOverheadTalker.h"
#include "game/quests/DoorManager.h"
#include "tests/game/npc/NpcFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace npctest {
namespace {

TEST_F(NpcFixture, AnNpcWithoutARoleIsMadeAGuardWithAWarning) {
    // Capture begins before the spawn, so the warning is caught whether spawning or the first
    // frame writes it.
    log().startCapture();
    Npc npc = spawn("Loafer", {30, 0, 30});
    step();
    EXPECT_TRUE(npc.ai->isGuarding);
    EXPECT_TRUE(
        log().hasLine("NPC Loafer has no AI set. By default he will be set to isGuarding state.!"));
}

// Point A lies on the spawn place, so the first walk is the 6 units to B. The 2.5 s must be enough
// for that leg but not for the next 6 units to C as well, or the target would have moved on again.
TEST_F(NpcFixture, APatrolStartsTowardsTheSecondPoint) {
    Npc npc = spawn("Patrol", {30, 0, 30});
    npc.ai->isPatroling = true;
    Node& a = scene().createNode("PatrolPointA");
    Node& b = scene().createNode("PatrolPointB");
    Node& c = scene().createNode("PatrolPointC");
    a.setPosition({30, 0, 30});
    b.setPosition({36, 0, 30});
    c.setPosition({36, 0, 36});
    npc.ai->patrolPoints = {&a, &b, &c};
    step();
    EXPECT_EQ(npc.ai->target.get(), &b);
    run(2.5f);
    // Arrived at B, it goes on to C.
    EXPECT_EQ(npc.ai->target.get(), &c);
}

// The 2.05 units are chosen to fall between two arrival distances: too far to count as arrived
// without a home door, near enough with one. Changing the offset or either distance can make both
// cases come out alike.
TEST_F(NpcFixture, AGuardAwayFromItsPostWalksBackUnlessItsHomeWidensTheArrival) {
    struct Case {
        bool home;
        NPCAICurrentState state;
        NPCMovingState moving;
    };
    for (const Case c : {Case{false, NPCAICurrentState::Patroling, NPCMovingState::Moving},
                         Case{true, NPCAICurrentState::Guarding, NPCMovingState::Idle}}) {
        SCOPED_TRACE(c.home ? "with a home door" : "without a home door");
        Npc npc = spawnGuard("Guard", {30, 0, 30});
        Node& door = scene().createNode("Door");
        if (c.home) {
            npc.ai->npcsHome = &door.addComponent<DoorManager>();
        }
        step(2);
        EXPECT_EQ(npc.ai->aiState, NPCAICurrentState::Guarding);
        // 2.05 units off its post.
        npc.agent->warp({32.05f, 0, 30});
        // Levels the post with the NPC, so that a difference in height adds nothing to the 2.05
        // units.
        npc.ai->initialPosition.y = npc.node->position().y;
        step();
        EXPECT_EQ(npc.ai->aiState, c.state);
        EXPECT_EQ(npc.ai->movingState, c.moving);
        npc.node->destroy();
        door.destroy();
        step();
    }
}

TEST_F(NpcFixture, ACowardRunsFromThePlayerInsideTwentyUnits) {
    struct Case {
        float distance;
        bool runs;
    };
    // The limit itself is outside: at 19.9 the coward runs, at exactly 20.0 it stays and takes no
    // target.
    for (const Case c : {Case{19.9f, true}, Case{20.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.distance);
        Npc npc = spawn("Coward", {c.distance, 0, 0});
        npc.ai->isCoward = true;
        step();
        // Put back at the exact distance after the starting frame, since a shift of a few
        // hundredths would decide the 20.0 case.
        npc.agent->warp({c.distance, 0, 0});
        // Measured from the player's feet: the mesh lifts the NPC a little.
        player->setPosition({0, npc.node->position().y, 0});
        step();
        EXPECT_EQ(npc.ai->target.get(), c.runs ? player : nullptr);
        EXPECT_EQ(npc.ai->aiState == NPCAICurrentState::Runningaway, c.runs);
        npc.node->destroy();
        step();
    }
}

TEST_F(NpcFixture, ABlowBacksOffBehindByDifficulty) {
    struct Case {
        NPCDifficultyLevel difficulty;
        float offset;
        float radius;
        const char* line;
    };
    // Easier fighters retreat further and scatter less: the offset behind them falls from 4 to 0
    // while the radius around that spot grows from 2 to 5. Hard and Deadly share their numbers and
    // their log line.
    const Case cases[] = {
        {NPCDifficultyLevel::SuperEasy, 4, 2, "Super Easy DIFFICULTY wander"},
        {NPCDifficultyLevel::VeryEasy, 3, 3, "Very Easy DIFFICULTY wander"},
        {NPCDifficultyLevel::Easy, 2, 4, "Easy DIFFICULTY wander"},
        {NPCDifficultyLevel::Medium, 1, 5, "Medium DIFFICULTY wander"},
        {NPCDifficultyLevel::Hard, 0, 5, "Hard or Super Hard DIFFICULTY wander"},
        {NPCDifficultyLevel::Deadly, 0, 5, "Hard or Super Hard DIFFICULTY wander"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The retreat point is random, so four seeds are tried; a single draw could land inside
        // the circle by luck.
        for (std::uint64_t seed = 0; seed < 4; ++seed) {
            engine->random().seed(seed);
            log().startCapture();
            Npc npc = spawnGuard("Fighter", {0, 0, 10}, NPCFaction::Bandits);
            npc.record->npcDifficulity = c.difficulty;
            // With the sphere collider off, the fight begins through engagePlayer below and not
            // through the volume.
            npc.node->getComponent<SphereCollider>()->setEnabled(false);
            step(2);
            // It faces the player's camera; behind it is away from the player.
            const vec3 from = npc.node->position();
            // The centre of the expected circle. On Super Easy, an NPC at z = 10 looking straight
            // down towards z = 0 gets its centre at z = 14, and the point may lie up to 2 units
            // around it.
            const vec3 behind = from - npc.node->forward() * c.offset;
            engagePlayer(npc, *player);
            npc.ai->attackingTimer = 1.5f;
            // A cleared castSphere with time left on the timer is the state that makes the next
            // frame draw a point; the flag being set again shows that it did.
            npc.ai->castSphere = false;
            step();
            EXPECT_TRUE(npc.ai->castSphere);
            EXPECT_EQ(log().countLines(c.line), 1);
            const vec3 point = npc.ai->sphereHitPoint;
            // Distance is taken on the ground plane, leaving height out, with 0.25 of slack: 2.25
            // units at most on Super Easy.
            EXPECT_LE(glm::length(vec2{point.x - behind.x, point.z - behind.z}), c.radius + 0.25f);
            // One frame has passed, and drawing the point must not restart the timer.
            EXPECT_NEAR(npc.ai->attackingTimer, 1.5f - kFrame, 1e-4f);
            EXPECT_EQ(npc.ai->attackingState, NPCAttackingState::Idle);
            EXPECT_EQ(npc.ai->aiState, NPCAICurrentState::Fighting);
            npc.node->destroy();
            step();
            log().stopCapture();
        }
    }
}

// Each fighter starts 8 units off and has 4 s to come within 2.9 of the player. Bare hands count
// as melee. The bow closes in just as far but starts no strike, so its canChase stays true and its
// attack flag false.
TEST_F(NpcFixture, AMeleeNpcStrikesAtStrikingDistanceAndABowNeverDoes) {
    struct Case {
        NPCWeapon weapon;
        NPCAttackingState attacking;
        bool strikes;
    };
    for (const Case c : {Case{NPCWeapon::AxeIron, NPCAttackingState::Melee, true},
                         Case{NPCWeapon::None, NPCAttackingState::Melee, true},
                         Case{NPCWeapon::BowElven, NPCAttackingState::Ranged, false}}) {
        SCOPED_TRACE(npcWeaponName(c.weapon));
        Npc npc = spawnGuard("Fighter", {0, 0, 8}, NPCFaction::Bandits);
        // Set before the first step, so the weapon is already chosen when the NPC starts.
        npc.record->weapon = c.weapon;
        step();
        engagePlayer(npc, *player);
        run(4);
        EXPECT_LE(glm::distance(npc.node->position(), player->position()), 2.9f);
        EXPECT_EQ(npc.ai->attackingState, c.attacking);
        EXPECT_EQ(npc.ai->movingState, NPCMovingState::Idle);
        // A strike holds the NPC still until its blow is resolved.
        EXPECT_EQ(npc.ai->canChase, !c.strikes);
        EXPECT_EQ(npc.body->getBool("attack"), c.strikes);
        // Fighting the player lists it among the opponents, once, and a guard turns wanderer.
        EXPECT_TRUE(manager->isPlayerOpponent(*npc.node));
        EXPECT_TRUE(npc.ai->addedToPlayerOpponents);
        EXPECT_TRUE(npc.ai->isWanderer);
        EXPECT_FALSE(npc.ai->isGuarding);
        npc.node->destroy();
        step();
    }
}

TEST_F(NpcFixture, TheDeathWindowSendsEveryNpcBackToItsRole) {
    Npc npc = spawnGuard("Fighter", {0, 0, 8}, NPCFaction::Bandits);
    step();
    engagePlayer(npc, *player);
    run(1);
    // Makes sure the NPC was listed first; otherwise its absence after the window would prove
    // nothing.
    ASSERT_TRUE(manager->isPlayerOpponent(*npc.node));
    manager->playerPreDeath = true;
    step();
    EXPECT_FALSE(manager->isPlayerOpponent(*npc.node));
    EXPECT_FALSE(npc.ai->addedToPlayerOpponents);
    EXPECT_FALSE(npc.ai->targetInSight);
    EXPECT_EQ(npc.ai->attackingState, NPCAttackingState::Idle);
    // The guard that fought became a wanderer, and wanders now.
    EXPECT_EQ(npc.ai->aiState, NPCAICurrentState::Wandering);
}

TEST_F(NpcFixture, TheSightRaySeesTheTargetUnlessSomethingOffLayerTenIsInTheWay) {
    struct Case {
        float distance;
        int wallLayer; // -1: no wall
        bool seen;
    };
    // The first two cases differ by the wall alone, and the third shows that a wall on layer 10
    // does not block the ray. The last has no wall, so distance alone hides the target at 21
    // units.
    for (const Case c :
         {Case{12, -1, true}, Case{12, 0, false}, Case{12, 10, true}, Case{21, -1, false}}) {
        SCOPED_TRACE(testing::Message() << c.distance << " wall " << c.wallLayer);
        log().startCapture();
        Npc npc = spawnGuard("Watcher", {0, 0, c.distance}, NPCFaction::Bandits);
        Node* wall = nullptr;
        if (c.wallLayer >= 0) {
            wall = &scene().createNode("Wall");
            wall->setPosition({0, 1, c.distance / 2});
            wall->setLayer(c.wallLayer);
            wall->addComponent<BoxCollider>().size = {4, 2, 0.2f};
        }
        step();
        // Target and combat are set by hand, which leaves the ray to decide whether the target is
        // in sight.
        npc.ai->target = player;
        npc.ai->engagedInCombat = true;
        step(2);
        EXPECT_EQ(npc.ai->targetInSight, c.seen);
        EXPECT_EQ(log().hasLine("AGGRO Worked!"), c.seen);
        npc.node->destroy();
        if (wall) {
            wall->destroy();
        }
        step(2);
        log().stopCapture();
    }
}

TEST_F(NpcFixture, APlayerAtZeroHealthIsNotSeen) {
    Npc npc = spawnGuard("Watcher", {0, 0, 10}, NPCFaction::Bandits);
    step();
    npc.ai->target = player;
    npc.ai->engagedInCombat = true;
    for (int frame = 0; frame < 3; ++frame) {
        // Zeroed again before each frame, so that health regained during one frame cannot make the
        // player visible in the next. At 10 units nothing else would hide the player.
        stats->currentHealth = 0;
        step();
    }
    EXPECT_FALSE(npc.ai->targetInSight);
}

TEST_F(NpcFixture, FactionsEngageEachOtherThroughTheTriggerVolume) {
    struct Case {
        NPCFaction first;
        NPCFaction second;
        bool firstEngages;
        bool secondEngages;
    };
    // The two sides are listed separately because hostility can be one-sided: bandits go for
    // merchants, who do not answer.
    const Case cases[] = {
        {NPCFaction::Guards, NPCFaction::Bandits, true, true},
        {NPCFaction::Guards, NPCFaction::Monster, true, true},
        {NPCFaction::Guards, NPCFaction::Commoners, false, false},
        {NPCFaction::Bandits, NPCFaction::Merchants, true, false},
        {NPCFaction::Bandits, NPCFaction::Bandits, false, false},
        {NPCFaction::Monster, NPCFaction::Animal, true, false},
    };
    std::vector<std::pair<Npc, Npc>> pairs;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Pairs stand 15 units apart, from x = -45 to x = 30, while partners stand 2 apart, so an
        // NPC meets its partner and not a neighbouring pair.
        const float x = -45 + 15.0f * static_cast<float>(i);
        pairs.emplace_back(spawnGuard("A" + std::to_string(i), {x, 0, 40}, cases[i].first),
                           spawnGuard("B" + std::to_string(i), {x + 2, 0, 40}, cases[i].second));
    }
    step(5);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        const auto& [a, b] = pairs[i];
        EXPECT_EQ(a.ai->target.get() == b.node, cases[i].firstEngages);
        EXPECT_EQ(a.ai->engagedInCombat, cases[i].firstEngages);
        EXPECT_EQ(b.ai->target.get() == a.node, cases[i].secondEngages);
        EXPECT_EQ(b.ai->engagedInCombat, cases[i].secondEngages);
    }
}

TEST_F(NpcFixture, ThePlayerWalkingIntoAVolumeIsAttackedWhateverTheCrimeScore) {
    log().startCapture();
    stats->crimeScore = 80;
    Npc bandit = spawnGuard("Bandit", {3, 0, 0}, NPCFaction::Bandits);
    step(3);
    // The attack does not come from a changed disposition: it is still Neutral while the bandit
    // fights.
    EXPECT_EQ(bandit.record->npcDisposition, NPCDisposition::Neutral);
    EXPECT_EQ(bandit.ai->target.get(), player);
    EXPECT_TRUE(bandit.ai->targetInSight);
    EXPECT_TRUE(bandit.ai->engagedInCombat);
    // The trailing 2 tells this path from the sight ray's, which logs the line without it.
    EXPECT_TRUE(log().hasLine("AGGRO Worked!2"));
}

TEST_F(NpcFixture, AnNpcOnGuardCancelsTheBackstabOfThePlayerEnteringItsVolume) {
    auto* weapon = player->getComponentInChildren<WeaponMeleeAnimate>(true);
    Npc npc = spawnGuard("Guard", {10, 0, 0}, NPCFaction::Guards);
    step();
    npc.ai->target = player;
    npc.ai->targetInSight = true;
    // Both flags are raised by hand so that finding them down afterwards shows the guard cleared
    // them.
    weapon->backstab = true;
    weapon->backstabs = true;
    // Brings the player to 2 units from the guard after the flags are set, so that the entry
    // happens with a backstab pending.
    player->setPosition({8, 0, 0});
    step(3);
    EXPECT_FALSE(weapon->backstab);
    EXPECT_FALSE(weapon->backstabs);
    EXPECT_TRUE(npc.ai->engagedInCombat);
}

TEST_F(NpcFixture, AnNpcWhoseFoeDiedOrWentGoesBackToItsRole) {
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "foe removed" : "foe dead");
        Npc guard = spawnGuard("Guard", {30, 0, 30}, NPCFaction::Guards);
        Npc bandit = spawnGuard("Bandit", {33, 0, 30}, NPCFaction::Bandits);
        // Leaves the guard's volume to bring the two together, so the guard is the one that picks
        // a foe.
        bandit.node->getComponent<SphereCollider>()->setEnabled(false);
        step(3);
        ASSERT_EQ(guard.ai->target.get(), bandit.node);
        run(1);
        ASSERT_TRUE(guard.ai->targetInSight);
        ASSERT_EQ(guard.ai->aiState, NPCAICurrentState::Fighting);
        if (removed) {
            bandit.node->destroy();
        } else {
            // The dead foe's node still exists, so its Ref stays valid and the guard has to drop
            // the target itself.
            bandit.record->npcHealth = 0;
        }
        step(2);
        EXPECT_FALSE(guard.ai->target);
        EXPECT_FALSE(guard.ai->targetInSight);
        EXPECT_EQ(guard.ai->attackingState, NPCAttackingState::Idle);
        // Any state but fighting is accepted, since the guard may have left its post and still be
        // walking back.
        EXPECT_NE(guard.ai->aiState, NPCAICurrentState::Fighting);
        guard.node->destroy();
        // A removed bandit was destroyed above, and its pointer must not be used again.
        if (!removed) {
            bandit.node->destroy();
        }
        step();
    }
}

TEST_F(NpcFixture, TheGameManagersListsHoldEachNpcOnceAndSkipNodesThatWent) {
    Node& first = scene().createNode("First");
    Node& second = scene().createNode("Second");
    manager->addPlayerOpponent(first);
    // The repeated add is deliberate: the visit count of one below fails if the list takes
    // duplicates.
    manager->addPlayerOpponent(first);
    manager->addPlayerOpponent(second);
    manager->addWhoSeesPlayer(second);
    // Destroyed without being taken off either list, so the manager has to cope with an entry
    // whose node is gone.
    second.destroy();
    step(2);
    int visits = 0;
    manager->forEachPlayerOpponent([&](Node& npc) {
        EXPECT_EQ(&npc, &first);
        ++visits;
    });
    EXPECT_EQ(visits, 1);
    // The only NPC that saw the player no longer exists, so nobody sees the player now.
    EXPECT_FALSE(manager->playerSeen);
    manager->removePlayerOpponent(first);
    EXPECT_FALSE(manager->isPlayerOpponent(first));
}

TEST_F(NpcFixture, AWandererRoamsWithinItsRadiusOfWhereItStarted) {
    Npc npc = spawn("Wanderer", {30, 0, 30});
    npc.ai->isWanderer = true;
    npc.ai->wanderRadius = 5;
    step(2);
    EXPECT_EQ(npc.ai->aiState, NPCAICurrentState::Wandering);
    const vec3 home = npc.ai->initialPosition;
    float farthest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        step();
        const vec3 at = npc.node->position();
        farthest = std::max(farthest, glm::length(vec2{at.x - home.x, at.z - home.z}));
    }
    // The lower bound is needed because an NPC that never moved would pass the upper one. That one
    // allows half a unit beyond the radius of 5.
    EXPECT_GT(farthest, 0.5f);
    EXPECT_LE(farthest, 5.5f);
}

// Each NPC draws from a stream of its own: with the same seed two wanderers roam the same way
// and wait the same back-offs whether or not a third one joins them and draws too.
TEST_F(NpcFixture, TwoNpcsDrawTheSameWhenAThirdJoins) {
    struct Track {
        float cooldown = 0;
        std::vector<vec3> steps;
    };
    const auto roam = [this](bool third) {
        // Both runs start from the same seed, so the third NPC is the only difference between
        // them.
        engine->random().seed(7);
        std::vector<Npc> npcs;
        npcs.push_back(spawn("WandererA", {30, 0, 30}));
        if (third) {
            // C is spawned between A and B on purpose: with one shared stream its draws would
            // shift those of B, and a stream numbered by spawn order would change B's as well.
            npcs.push_back(spawn("WandererC", {0, 0, -40}));
        }
        npcs.push_back(spawn("WandererB", {-30, 0, 30}));
        for (Npc& npc : npcs) {
            npc.ai->isWanderer = true;
            npc.ai->wanderRadius = 5;
        }
        std::vector<Track> tracks(2);
        // First and last are A and B with or without C. The pointers are taken after the last
        // push_back, because a growing vector would move its elements and leave them dangling.
        const Npc* const watched[] = {&npcs.front(), &npcs.back()};
        for (int frame = 0; frame < 500; ++frame) {
            step();
            for (std::size_t i = 0; i < 2; ++i) {
                // Every 25th of 500 frames gives 20 positions per wanderer, while the cooldown is
                // overwritten each frame and keeps its last value.
                if (frame % 25 == 0) {
                    tracks[i].steps.push_back(watched[i]->node->position());
                }
                tracks[i].cooldown = watched[i]->ai->attackCooldown;
            }
        }
        for (Npc& npc : npcs) {
            npc.node->destroy();
        }
        step();
        return tracks;
    };
    const std::vector<Track> alone = roam(false);
    const std::vector<Track> joined = roam(true);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "A" : "B");
        // The cooldown must match exactly, as it comes from the same draws; positions are allowed
        // a thousandth of a unit.
        EXPECT_EQ(alone[i].cooldown, joined[i].cooldown);
        ASSERT_EQ(alone[i].steps.size(), joined[i].steps.size());
        for (std::size_t s = 0; s < alone[i].steps.size(); ++s) {
            EXPECT_LT(glm::length(alone[i].steps[s] - joined[i].steps[s]), 1e-3f) << "sample " << s;
        }
    }
    // They roamed at all, and not in step with each other.
    EXPECT_GT(glm::length(alone[0].steps.back() - alone[0].steps.front()), 0.1f);
    EXPECT_NE(alone[0].cooldown, alone[1].cooldown);
}

TEST_F(NpcFixture, AnNpcThatSeesThePlayerIsListedOnceUntilItStops) {
    Npc npc = spawnGuard("Watcher", {30, 0, 30});
    step();
    npc.ai->playerInSight = true;
    step(3);
    EXPECT_TRUE(manager->seesPlayer(*npc.node));
    EXPECT_TRUE(manager->playerSeen);
    // With its one watcher gone from the list, the manager's playerSeen must fall back to false
    // too.
    npc.ai->playerInSight = false;
    step(2);
    EXPECT_FALSE(manager->seesPlayer(*npc.node));
    EXPECT_FALSE(manager->playerSeen);
}

TEST_F(NpcFixture, AnNpcThatWantsAWordWalksUpOnceAndClearsItsLine) {
    Npc npc = spawnGuard("Herald", {0, 0, 8});
    npc.node->getComponent<SphereCollider>()->setEnabled(false);
    npc.ai->approachPlayer = true;
    step();
    npc.ai->target = player;
    npc.ai->targetInSight = true;
    auto* talker = npc.node->getComponentInChildren<game::NPCOverheadTalker>();
    ASSERT_NE(talker, nullptr);
    // Gives the talker a line to lose; without it the empty text below could have been empty from
    // the start.
    talker->NpcTalk("Hail!");
    // The 4 s have to cover both the walk up to the player and the way back to the post.
    run(4);
    EXPECT_TRUE(npc.ai->shownApproachDialog);
    // The request is switched off once served, which keeps the NPC from walking up again.
    EXPECT_FALSE(npc.ai->approachPlayer);
    EXPECT_EQ(talker->textToShow, "");
    EXPECT_FALSE(manager->isPlayerOpponent(*npc.node));
    // Its word said, the guard went back to its post.
    EXPECT_EQ(npc.ai->aiState, NPCAICurrentState::Guarding);
    EXPECT_LE(glm::distance(npc.node->position(), npc.ai->initialPosition), 2.0f);
}

TEST_F(NpcFixture, AnImmortalPlayerHiddenFromATargetingNpcIsStillFound) {
    log().startCapture();
    Npc npc = spawnGuard("Watcher", {0, 0, 12}, NPCFaction::Bandits);
    // The wall and the distance are those of the sight ray test, so the ray alone would not find
    // the player.
    Node& wall = scene().createNode("Wall");
    wall.setPosition({0, 1, 6});
    wall.addComponent<BoxCollider>().size = {4, 2, 0.2f};
    step();
    npc.ai->target = player;
    manager->playerImmortal = true;
    step(2);
    EXPECT_TRUE(npc.ai->targetInSight);
    // hasLine matches whole lines: the line ending in 1 is present while the plain one, though its
    // beginning is the same, counts as absent. So the sighting came by the immortal player's path
    // and not by the ray.
    EXPECT_TRUE(log().hasLine("AGGRO Worked!1"));
    EXPECT_FALSE(log().hasLine("AGGRO Worked!"));
}

} // namespace
} // namespace npctest
