/*
 * Builds routing documents as XML strings, each call returning a new string with no state shared
 * between calls. Responses are assembled from the inside out: numbers and metrics go into the
 * dynamics and weather blocks, these into a performance waypoint, and the joined waypoints into
 * the common response frame. Requests, the minimal response and the ticket are fixed text. Tests
 * search these strings for exact pieces and usually replace the first match, so the spelling of a
 * number, the letter case of a boolean and the order of elements are part of what the tests depend
 * on.
 */
#pragma once
// Routing documents for the tests (and the routing window's tests): a processed request and a
// response that together hold every element the schema has (FullRequest, FullResponse), the
// same with none of the optional elements (MinimalRequest, MinimalResponse), a second result
// of an evaluated route (EvaluatedRequest, EvaluatedResponse), a ticket, and a generated
// response of any length with performance, weather and dynamics at every waypoint.
//
// FullResponse: four waypoints at 10° N, 1° E to 4° E, ten hours apart from
// 2024-03-05T00:00:00, speed 6 kn, wind 30, 30, 50, 50 kn, total waves 2, 2, 2, 9 m, a stop of
// two hours at the second waypoint.

#include <cstdio>
#include <string>

namespace korvan::routingformats::SWRouting::test {

// The values that differ between fixture waypoints; the others are constants in the functions that
// write the XML. The defaults describe a complete waypoint without dynamics, so a caller sets only
// what it needs.
struct FixtureWaypoint {
    double lat = 10, lon = 1;
    // Not owned: the text must stay alive until PerformanceWaypointXml has copied it into its
    // result.
    const char* time = "2024-03-05T00:00:00";
    double windSpeed = 30, windDir = 45, waves = 2;
    double speed = 6, doRate = 24, foRate = 48, gasRate = 12, nbogRate = 6, energy = 10;
    // Each flag decides whether the whole optional block is written. When a flag is off, the
    // values that belong to that block alone are ignored.
    bool performance = true, weather = true, dynamics = false;
    const char* legType = "RL";
    double stoppage = 0;  // hours; written with its flag when not 0
};

// Writes up to six significant digits and no trailing zeros, so 6 becomes "6" and 0.1 stays "0.1".
// Tests look for such forms, for example a WindDir of 45 and not 45.0. From a million upwards the
// result takes an exponent: 1000000 gives "1e+06".
inline std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// The name is used for both the start and the end tag. The advice values are the same in every
// metric, so replacing the first "1.5, 2.5" pair in a document changes the metric that is written
// first.
inline std::string Metric(const char* name, double value)
{
    return std::string("<") + name + "><Advice><ArrayOfDouble><double>1.5</double><double>2.5</double>"
           "</ArrayOfDouble></Advice><Value>" + Number(value) + "</Value></" + name + ">";
}

// The array mixes true in lower case with FALSE in capitals on purpose, so both spellings are read
// from one list.
inline std::string BoolMetricXml(const char* name)
{
    return std::string("<") + name + "><Advice><ArrayOfBoolean><boolean>true</boolean><boolean>FALSE</boolean>"
           "</ArrayOfBoolean></Advice><Value>TRUE</Value></" + name + ">";
}

// A LegDynamics with every one of its classes.
inline std::string DynamicsXml()
{
    // Lists appear here in different shapes: Advice holds an array element around its values,
    // while AdviceCourses and AdviceSpeeds hold the numbers directly. MaxMoment has an Amplitude
    // and BendingMoment has none, so both forms of a moment are read. The ampersand in the tank
    // name has to be written as an entity, and the tests for bad entities are made by altering it.
    return "<LegDynamics><Accelerations><Acceleration>" + Metric("Longitudinal", 0.1) + "<Position>12.5</Position>" +
           Metric("Transverse", 0.2) + Metric("Vertical", 0.3) +
           "</Acceleration></Accelerations><AdviceCourses><double>90.0</double><double>95.0</double></AdviceCourses>"
           "<AdviceSpeeds><double>11.0</double></AdviceSpeeds><DynamicStabilities>" +
           Metric("LossOfStabIndex", 0.4) + Metric("ParamRollIndex", 0.5) + BoolMetricXml("SurfAndBroach") +
           BoolMetricXml("SyncRolling") + "</DynamicStabilities><EffectiveHeelAngles><EffectiveHeelAngle>" +
           Metric("Amplitude", 3.5) + "<Position>40.0</Position></EffectiveHeelAngle></EffectiveHeelAngles>"
           "<GirderVerticalBendingMoments><MaxMoment>" + Metric("Amplitude", 7.5) +
           "<Coordinate>80.0</Coordinate></MaxMoment><Moments><BendingMoment><Coordinate>20.0</Coordinate>"
           "</BendingMoment></Moments></GirderVerticalBendingMoments><LngTankSloshings><LngTankSloshing>" +
           Metric("LongitudinalIndex", 0.6) + "<TankId>Tank &amp; 1</TankId>" + Metric("TransverseIndex", 0.7) +
           "</LngTankSloshing></LngTankSloshings><RelativeMotions>" + Metric("BottomSlamming", 0.8) +
           Metric("GreenWater", 0.9) + Metric("PropEmergence", 1.1) + "</RelativeMotions><RigidBodyMotions>" +
           Metric("Heave", 1.2) + Metric("Pitch", 1.3) + Metric("Roll", 1.4) + Metric("Surge", 1.5) +
           Metric("Sway", 1.6) + Metric("Yaw", 1.7) + "</RigidBodyMotions></LegDynamics>";
}

// Only the total wave height and the wind direction and speed come from the waypoint. Swell and
// wind waves stay at 1.5 and 1.2, so a waypoint with waves of 9 differs in its total alone.
inline std::string WeatherXml(const FixtureWaypoint& w)
{
    return "<LegWeather><AirPressure>1013.0</AirPressure><OceanCurrentDir>180.0</OceanCurrentDir>"
           "<OceanCurrentSpeed>1.5</OceanCurrentSpeed><Precipitation>0.5</Precipitation>"
           "<SeaSurfaceTemperature>24.5</SeaSurfaceTemperature><SwellDir>270.0</SwellDir>"
           "<SwellHeight>1.5</SwellHeight><SwellMeanPeriod>9.0</SwellMeanPeriod><TotalSignWaveHeight>" +
           Number(w.waves) + "</TotalSignWaveHeight><WindDir>" + Number(w.windDir) + "</WindDir><WindSpeed>" +
           Number(w.windSpeed) + "</WindSpeed><WindWaveDir>40.0</WindWaveDir><WindWaveHeight>1.2</WindWaveHeight>"
           "<WindWaveMeanPeriod>5.0</WindWaveMeanPeriod></LegWeather>";
}

// The number serves only for the name, WP1, WP2 and so on. Course, distance and duration of the
// leg are constants and do not follow the position or time given in the waypoint.
inline std::string PerformanceWaypointXml(const FixtureWaypoint& w, int number)
{
    std::string xml = "<PerformanceWaypoint><Lat>" + Number(w.lat) + "</Lat><LegCourse>90.0</LegCourse>"
                      "<LegDistance>59.2</LegDistance><LegDuration>PT10H</LegDuration>"
                      "<LegDurationHours>10.0</LegDurationHours>";
    if (w.dynamics) xml += DynamicsXml();
    xml += "<LegIsSpeedOptimizable>TRUE</LegIsSpeedOptimizable><LegIsTrackOptimizable>TRUE</LegIsTrackOptimizable>";
    if (w.performance) {
        xml += "<LegPerformance><DORate>" + Number(w.doRate) + "</DORate><EnergyConsumption>" + Number(w.energy) +
               "</EnergyConsumption><FORate>" + Number(w.foRate) + "</FORate><GasRate>" + Number(w.gasRate) +
               "</GasRate><NBogRate>" + Number(w.nbogRate) + "</NBogRate><PropellerRPM>85.0</PropellerRPM><Speed>" +
               Number(w.speed) + "</Speed></LegPerformance>";
    }
    // The speed is written a second time as the speed setting, so it is still in the document when
    // the performance block is left out.
    xml += "<LegSpeedSetting>" + Number(w.speed) + "</LegSpeedSetting><LegPowerSetting>7500.0</LegPowerSetting>"
           "<LegRpmSetting>85.0</LegRpmSetting><LegType>" + std::string(w.legType) + "</LegType>";
    if (w.weather) xml += WeatherXml(w);
    xml += "<Lon>" + Number(w.lon) + "</Lon><Name>WP" + std::to_string(number) + "</Name>";
    // A stoppage of 0 leaves the element out, which shows that it is optional in a performance
    // waypoint. In FullResponse only the second waypoint has it, with a value of 2.
    if (w.stoppage != 0) xml += "<StoppageDuration>" + Number(w.stoppage) + "</StoppageDuration>";
    xml += "<Time>" + std::string(w.time) + "</Time><WaypointType>Opt</WaypointType></PerformanceWaypoint>";
    return xml;
}

// Route id and totals are finished pieces of XML and may be empty, while the request id and type
// are bare text. All are inserted without escaping, so a caller must not pass '<' or '&' as plain
// text. The response id is derived from the request id: REQ-FULL gives R-REQ-FULL.
inline std::string ResponseXml(const char* requestId, const char* requestType, const std::string& routeId,
                               const std::string& waypoints, const std::string& totals)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Response><responseID>R-" + std::string(requestId) +
           "</responseID><requestID>" + requestId + "</requestID><requestType>" + requestType +
           "</requestType><status>CompletedWithSuccess</status><ticketID>T-1</ticketID><evaluatedRoute>" + routeId +
           "<Waypoints>" + waypoints + "</Waypoints>" + totals + "</evaluatedRoute></Response>";
}

inline std::string FullResponse()
{
    FixtureWaypoint w[4];
    const char* times[4] = {"2024-03-05T00:00:00", "2024-03-05T10:00:00", "2024-03-05T20:00:00",
                            "2024-03-06T06:00:00"};
    const double wind[4] = {30, 30, 50, 50};
    const double waves[4] = {2, 2, 2, 9};
    std::string waypoints;
    // Latitude, speed and consumption rates keep their defaults at all four waypoints, so the
    // route runs due east and differs only in time, wind, waves, dynamics and the stop.
    for (int i = 0; i < 4; ++i) {
        w[i].lon = 1 + i;
        w[i].time = times[i];
        w[i].windSpeed = wind[i];
        w[i].waves = waves[i];
        w[i].dynamics = i == 0;
        w[i].stoppage = i == 1 ? 2 : 0;
        waypoints += PerformanceWaypointXml(w[i], i + 1);
    }
    // The totals agree with the waypoints. Three legs of 59.2 give the distance of 177.6, and 30
    // hours at rates of 48, 24 and 12 per 24 hours give 60, 30 and 15. Changing a rate, a time or
    // the number of waypoints means adjusting these figures too.
    return ResponseXml("REQ-FULL", "OptimizeRoute", "<RouteId>Full route (optimized)</RouteId>", waypoints,
                       "<TotalDistance>177.6</TotalDistance><TotalFuelConsumptionFO>60.0</TotalFuelConsumptionFO>"
                       "<TotalFuelConsumptionDO>30.0</TotalFuelConsumptionDO>"
                       "<TotalFuelConsumptionGas>15.0</TotalFuelConsumptionGas>"
                       "<AverageResistance>350.0</AverageResistance><AverageShaftPower>7200.0</AverageShaftPower>"
                       "<AverageSpeed>5.9</AverageSpeed>"
                       "<TotalEquivalentEnergyConsumption>30.0</TotalEquivalentEnergyConsumption>");
}

// The declaration says utf-16 although the string holds single bytes, so a reader must not decode
// by the declared name. The Time element is marked as nil through an attribute, which needs the
// namespace prefix declared on the root. The waypoint starts with its WaypointType, out of
// alphabetical order, because its members may come in any order; the members of Costs have a fixed
// order.
inline std::string FullRequest()
{
    return "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<!-- processed -->\n"
           "<Request xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><requestID>REQ-FULL</requestID>"
           "<requestType>OptimizeRoute</requestType><route><ETD>2024-03-05T00:00:00</ETD><RouteId>Full route</RouteId>"
           "<RouteSpeedSetting>12.25</RouteSpeedSetting><Waypoints><Waypoint><WaypointType>User</WaypointType>"
           "<Lat>10.0</Lat><LegCourse>90.0</LegCourse><LegDistance>59.2</LegDistance>"
           "<LegIsSpeedOptimizable>true</LegIsSpeedOptimizable><LegIsTrackOptimizable>false</LegIsTrackOptimizable>"
           "<LegSpeedSetting>12.0</LegSpeedSetting><LegType>GC</LegType><Lon>1.0</Lon><Name>Start</Name>"
           "<StoppageDuration>1.5</StoppageDuration><Time xsi:nil=\"true\"></Time></Waypoint></Waypoints></route>"
           "<basicLoadingCondition><Displacement>52000.0</Displacement><Lcg>101.5</Lcg>"
           "<MeanDraught>11.2</MeanDraught><NoOfContainersInStack>6.0</NoOfContainersInStack><TPI>55.5</TPI>"
           "<Trim>0.5</Trim></basicLoadingCondition><extendedLoadingCondition><GM>2.5</GM>"
           "<GMFreeSurfaceCorr>0.1</GMFreeSurfaceCorr><List>0.2</List><LngTankFillLevels><LngTankFill>"
           "<LngFillLevel>0.95</LngFillLevel><TankId>T1</TankId></LngTankFill></LngTankFillLevels>"
           "<MeanDraught>11.2</MeanDraught><NoOfContainersInStack>6.0</NoOfContainersInStack><Trim>0.5</Trim>"
           "<VCG>12.0</VCG><WeightDistribution><SectionWeight><R>1.0</R><RelWeight>0.5</RelWeight><VCG>11.0</VCG>"
           "<X>20.0</X></SectionWeight></WeightDistribution></extendedLoadingCondition><evalPoints><VesselPosition>"
           "<X>1.0</X><Y>2.0</Y><Z>3.0</Z></VesselPosition></evalPoints><broachCrit><WaveHeight>4.0</WaveHeight>"
           "<WaveLength>120.0</WaveLength></broachCrit><syncRollCrit><WaveHeight>3.0</WaveHeight></syncRollCrit>"
           "<optSettings><Accuracy>High</Accuracy><Costs><DayCost>20000.0</DayCost>"
           "<EarlyArrivalCost>5000.0</EarlyArrivalCost><GasCost>600.0</GasCost><HSDOCost>700.0</HSDOCost>"
           "<HSFOCost>450.0</HSFOCost><LSDOCost>800.0</LSDOCost><LSFOCost>550.0</LSFOCost>"
           "<LateArrivalCost>30000.0</LateArrivalCost></Costs>"
           "<DynamicsWaveHeightTriggerLevel>3.5</DynamicsWaveHeightTriggerLevel>"
           "<GeographicSpread>Narrow</GeographicSpread><IsNaturalBoilOffFree>TRUE</IsNaturalBoilOffFree>"
           "<MaxSeaTempConstraint>30.0</MaxSeaTempConstraint><MaxSpeed>16.0</MaxSpeed>"
           "<MaxWaveHeightConstraint>6.0</MaxWaveHeightConstraint><MinSeaTempConstraint>2.0</MinSeaTempConstraint>"
           "<MinSpeed>8.0</MinSpeed><Priority>LowestTotalCost</Priority>"
           "<TargetArrivalTime>2024-03-06T12:00:00</TargetArrivalTime></optSettings></Request>";
}

// Every optional element left out.
inline std::string MinimalRequest()
{
    // The ETD is empty and the speed is 0.0, yet both tags must be present. The route has no
    // Waypoints element at all, which reads as a route without waypoints.
    return "<Request><requestID>REQ-MIN</requestID><requestType>EvaluateRoute</requestType><route><ETD></ETD>"
           "<RouteSpeedSetting>0.0</RouteSpeedSetting></route></Request>";
}

// The two empty ids are kept because their tags are mandatory even without text. The evaluated
// route is optional and is absent.
inline std::string MinimalResponse()
{
    return "<Response><responseID></responseID><requestID>REQ-MIN</requestID><requestType>EvaluateRoute"
           "</requestType><status>CompletedWithSuccess</status><ticketID></ticketID></Response>";
}

// An evaluated route of three waypoints at 10° N, 1° E to 3° E, twelve hours apart, 5 kn, winds
// 20, 45, 20 kn, waves 3 m; the request without optimiser settings.
inline std::string EvaluatedResponse()
{
    std::string waypoints;
    const char* times[3] = {"2024-03-05T00:00:00", "2024-03-05T12:00:00", "2024-03-06T00:00:00"};
    const double wind[3] = {20, 45, 20};
    for (int i = 0; i < 3; ++i) {
        // Created anew in each pass, so whatever is not set below has its default again. Dynamics
        // and stoppage are not set, so no waypoint of this route has either of them.
        FixtureWaypoint w;
        w.lon = 1 + i;
        w.time = times[i];
        w.windSpeed = wind[i];
        w.waves = 3;
        w.speed = 5;
        w.doRate = 20;
        w.foRate = 40;
        w.gasRate = 3;
        w.nbogRate = 1;
        w.energy = 8;
        waypoints += PerformanceWaypointXml(w, i + 1);
    }
    return ResponseXml("REQ-EVAL", "EvaluateRoute", "<RouteId>Second route (evaluated)</RouteId>", waypoints, "");
}

// The id REQ-EVAL is the one in EvaluatedResponse, so the two can be matched as a pair. The
// loading condition omits NoOfContainersInStack, which FullRequest includes.
inline std::string EvaluatedRequest()
{
    return "<Request><requestID>REQ-EVAL</requestID><requestType>EvaluateRoute</requestType><route>"
           "<ETD>2024-03-05T00:00:00</ETD><RouteSpeedSetting>5.0</RouteSpeedSetting></route>"
           "<basicLoadingCondition><Displacement>51000.0</Displacement><Lcg>100.5</Lcg>"
           "<MeanDraught>11.0</MeanDraught><TPI>55.0</TPI><Trim>0.25</Trim></basicLoadingCondition></Request>";
}

inline std::string TicketDocument()
{
    // The outer Status is an element with members and the inner one is an enumeration value, so a
    // name can be interpreted only together with its parent. The blanks around "job 7" belong to
    // the id and must survive reading.
    return "<Ticket><Id> job 7 </Id><Status><EstimatedSecsRemaining>42</EstimatedSecsRemaining>"
           "<Status>Running</Status></Status></Ticket>";
}

// A response of `count` waypoints with performance, weather and dynamics at each, an hour apart.
inline std::string LongResponse(int count)
{
    std::string waypoints;
    // An estimate of 4200 characters a waypoint saves repeated copying as the text grows. The
    // count must not be negative: the cast would turn it into a huge size and reserve would throw.
    waypoints.reserve(static_cast<size_t>(count) * 4200);
    for (int i = 0; i < count; ++i) {
        FixtureWaypoint w;
        w.lat = 10 + i * 0.01;
        w.lon = 1 + i * 0.1;
        char time[32];
        // Months are counted as 28 days, so every date exists. Index 671 gives 2024-03-28T23:00:00
        // and index 672 gives 2024-04-01T00:00:00, so the step there is longer than an hour. The
        // month stays within 12 for counts up to 6720.
        std::snprintf(time, sizeof time, "2024-%02d-%02dT%02d:00:00", 3 + i / 24 / 28, 1 + (i / 24) % 28, i % 24);
        // Points into the buffer of this pass, which is sound because the waypoint is turned into
        // text before the pass ends.
        w.time = time;
        // Wind runs from 20 to 50 in steps of 5 over seven waypoints, and waves from 2 to 6 over
        // five. As 7 and 5 share no factor, a pair of values repeats only after 35 waypoints.
        w.windSpeed = 20 + (i % 7) * 5;
        w.waves = 2 + (i % 5);
        w.dynamics = true;
        waypoints += PerformanceWaypointXml(w, i + 1);
    }
    return ResponseXml("REQ-LONG", "OptimizeRoute", "<RouteId>Long route</RouteId>", waypoints,
                       "<TotalDistance>3000.0</TotalDistance>");
}

}  // namespace korvan::routingformats::SWRouting::test
